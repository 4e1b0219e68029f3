/*
 * Drives props through press, throw, contact and burst in a stepped physics world. The path is
 * OnPointerDown, which holds the prop, then Move with a destination transform, which frees it and
 * launches it, then world steps until a contact either bursts it or is ignored. Resting props take
 * no throw and are struck where they stand. Outcomes are read from the prop's own flags, from the
 * tags and events kept by the fixture's recorder, and in some tests from captured log lines. A
 * burst prop is removed about a second later, so a test that waits longer must hold it through a
 * Ref.
 */
#include "game/props/ThrowableObject.h"

#include "../giant/HandsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "template/common/MeshOutline.h"

#include <gtest/gtest.h>

using Grondal::Gameplay::ThrowableObject;
using namespace hands_test;

namespace {

class ThrowableObjectTest : public HandsFixture
{
protected:
    // A wall 6 m in front of the crate, tagged as given, and a throw at it.
    engine::GameObject* Wall(const std::string& tag, float z = 20.0f)
    {
        engine::GameObject* wall = engine::GameObject::Create("Wall " + tag);
        wall->SetTag(tag);
        wall->transform()->SetPosition(engine::Vector3(-2.0f, 2.0f, z));
        wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(6.0f, 6.0f, 0.5f));
        return wall;
    }
    // The transform returned here becomes the thrown prop's parent in Move, so shifting it later
    // shifts the prop as well.
    engine::Transform* Destination(const engine::Vector3& position)
    {
        engine::GameObject* destination = engine::GameObject::Create("Destination");
        destination->transform()->SetPosition(position);
        return destination->transform();
    }
    void Throw(ThrowableObject* prop, const engine::Vector3& towards)
    {
        // Lift it off the ground first, as the hand would.
        prop->transform()->SetPosition(prop->transform()->position() + engine::Vector3(0.0f, 2.0f, 0.0f));
        // The press has to come before Move: it puts the prop into the held state that Move then
        // undoes. The lift comes before both because the throw is aimed from wherever the prop is
        // when Move runs.
        prop->OnPointerDown({});
        prop->Move(Destination(towards));
    }
};

TEST_F(ThrowableObjectTest, ARestingPropIsKinematicAndUnlitAndKeepsStandingOnTheGround)
{
    m_world.StepFrames(30, FRAME);
    EXPECT_TRUE(m_crate->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(m_crate->GetComponent<VQGameplay::MeshOutline>()->enabled());
    EXPECT_TRUE(m_crate->canExplode());
    EXPECT_FALSE(m_crate->hasExploded()); // the ground it stands on does not strike it
}

TEST_F(ThrowableObjectTest, TheTagFollowsThePropThroughItsStates)
{
    EXPECT_EQ("ThrowableObjeect", m_crate->gameObject()->tag()); // as the template sets it
    TapWorld(m_crate->transform()->position());
    EXPECT_EQ("Object", m_crate->gameObject()->tag());
    EXPECT_FALSE(m_crate->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(m_crate->GetComponent<VQGameplay::MeshOutline>()->enabled());
    EXPECT_FALSE(m_crate->canExplode());

    // No world step runs between Move and the checks below, so tag, collider, outline and body
    // must all be switched back inside Move itself.
    m_crate->Move(Destination(engine::Vector3(0.0f, 5.0f, 30.0f)));
    EXPECT_EQ("ThrowableObjeect", m_crate->gameObject()->tag());
    EXPECT_TRUE(m_crate->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(m_crate->GetComponent<VQGameplay::MeshOutline>()->enabled());
    EXPECT_FALSE(m_crate->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(m_crate->canExplode());
}

TEST_F(ThrowableObjectTest, AThrowFliesTowardsTheDestinationUnderPhysics)
{
    m_crate->transform()->SetPosition(m_crate->transform()->position() + engine::Vector3(0.0f, 2.0f, 0.0f));
    const engine::Vector3 start = m_crate->transform()->position();
    // Built from the lifted position, so the direction is purely +z and any sideways velocity is
    // an error. The 40 m sets the direction only; it does not enter the speed worked out below.
    engine::Transform* destination = Destination(start + engine::Vector3(0.0f, 0.0f, 40.0f));
    m_crate->OnPointerDown({});
    m_crate->Move(destination);
    EXPECT_EQ(destination, m_crate->transform()->parent());
    m_world.Step(FRAME);
    // 3000 N over one 0.02 s step on 1 kg: 60 m/s along +z.
    const engine::Vector3 velocity = m_crate->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(60.0f, velocity.z, 1.0f);
    EXPECT_NEAR(0.0f, velocity.x, 0.01f);
}

struct ContactCase
{
    // Given to the wall, and also expected back from the recorder as the tag of what was struck.
    const char* tag;
    const char* logLine; // empty: the contact is ignored
};

class ThrowableContactTest : public ThrowableObjectTest, public ::testing::WithParamInterface<ContactCase>
{
};

TEST_P(ThrowableContactTest, TheFirstContactExplodesByTagOrIsIgnored)
{
    // Must exist before the throw, or the line logged at the contact would be missed.
    engine::LogCapture log;
    Wall(GetParam().tag);
    Throw(m_crate, engine::Vector3(-2.0f, 2.5f, 40.0f));
    // At about 60 m/s the wall, under 6 m away, is reached in roughly 0.1 s. The wait also stays
    // short enough that the lifted prop does not come down to the ground, whose Obstacle tag would
    // burst it and spoil the ignored cases.
    Seconds(0.3f);
    const bool explodes = GetParam().logLine[0] != '\0';
    EXPECT_EQ(explodes, m_crate->hasExploded());
    if (explodes)
    {
        EXPECT_TRUE(log.Contains(GetParam().logLine));
        // Exactly one entry: contacts after the burst must not be reported again. The assert also
        // guards the index below.
        ASSERT_EQ(1u, m_recorder->hitTags.size());
        EXPECT_EQ(GetParam().tag, m_recorder->hitTags[0]);
        EXPECT_EQ(1u, m_recorder->Count("Explode"));
        EXPECT_FALSE(m_crate->canExplode());
    }
    else
    {
        EXPECT_TRUE(m_recorder->hitTags.empty());
        EXPECT_TRUE(m_crate->canExplode()); // a later contact may still explode it
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, ThrowableContactTest,
                         ::testing::Values(ContactCase{"Enemy", "Enemy Hit"},
                                           ContactCase{"ThrowableObjeect", "Hit"},
                                           ContactCase{"Rocket", "Rocket Hit"},
                                           ContactCase{"Obstacle", "Ground Hit"}, ContactCase{"Untagged", ""},
                                           ContactCase{"Object", ""}));

TEST_F(ThrowableObjectTest, AnUntaggedStrikeKeepsItFlyingUntilAnObstacle)
{
    // A thin untagged pane first, then the ground further on.
    engine::GameObject* pane = Wall("Untagged", 17.0f);
    // Thins the pane from 0.5 m to 0.1 m along the line of flight.
    pane->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 0.2f));
    // The wait below can outlast the prop, so it is watched through a Ref, which compares equal to
    // null once the object is destroyed; m_crate would dangle.
    const engine::Ref<Grondal::Gameplay::ThrowableObject> crate(m_crate);
    Throw(m_crate, engine::Vector3(-2.0f, 2.5f, 40.0f));
    Seconds(2.0f);
    // It exploded on the ground, and may already be gone after its destroy delay.
    EXPECT_TRUE(crate == nullptr || crate->hasExploded());
    ASSERT_EQ(1u, m_recorder->hitTags.size());
    EXPECT_EQ("Obstacle", m_recorder->hitTags[0]);
}

TEST_F(ThrowableObjectTest, ExplodingHidesTheMeshPlaysTheEffectPushesFragmentsAndRemovesTheProp)
{
    // Fetched before the burst, which hides the mesh and takes the effect out of the prop's
    // hierarchy.
    engine::Transform* mesh = m_crate->meshTransform();
    engine::Transform* fragments = m_crate->explodeObjectParent();
    engine::ParticleSystem* vfx = m_crate->explodeVFX();
    ASSERT_NE(nullptr, vfx);
    ASSERT_FALSE(m_crate->explodeParts().empty());
    EXPECT_FALSE(fragments->gameObject()->activeSelf());

    const engine::Vector3 centre = fragments->position();
    engine::Ref<ThrowableObject> crate(m_crate);
    m_crate->Explode();
    EXPECT_FALSE(mesh->gameObject()->activeSelf());
    EXPECT_TRUE(fragments->gameObject()->activeSelf());
    // Detached, the effect is no longer a child of the prop and so is not removed along with it.
    EXPECT_EQ(nullptr, vfx->transform()->parent());
    EXPECT_TRUE(vfx->isPlaying());
    EXPECT_EQ(1u, m_recorder->Count("Explode"));

    // The push shows up as velocity only after a physics step.
    m_world.Step(FRAME);
    for (const auto& part : m_crate->explodeParts())
    {
        // A positive dot product means the fragment is moving outwards from the centre; one left
        // at rest gives zero and fails.
        const engine::Vector3 away = part->transform()->position() - centre;
        EXPECT_GT(engine::Vector3::Dot(part->velocity(), away), 0.0f) << part->gameObject()->name();
    }
    // Exploding again (a blocked rocket after the burst) changes nothing.
    m_crate->Explode();
    EXPECT_EQ(1u, m_recorder->Count("Explode"));

    // With the single step above this is still short of the 1 s delay; the next 0.3 s takes the
    // total past 1.1 s.
    Seconds(0.8f);
    EXPECT_TRUE(crate);
    Seconds(0.3f); // past DestroyDelay 1 s
    EXPECT_FALSE(crate);
}

TEST_F(ThrowableObjectTest, ARestingPropStruckByAFallingObstacleExplodes)
{
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->SetTag("Obstacle");
    rock->transform()->SetPosition(m_crate->transform()->position() + engine::Vector3(0.0f, 3.0f, 0.0f));
    rock->AddComponent<engine::BoxCollider>();
    // Left non-kinematic so that it falls. The prop itself stays at rest, so the strike comes
    // entirely from the other body.
    rock->AddComponent<engine::Rigidbody>();
    Seconds(1.0f);
    EXPECT_TRUE(m_crate->hasExploded());
    ASSERT_EQ(1u, m_recorder->hitTags.size());
    EXPECT_EQ("Obstacle", m_recorder->hitTags[0]);
}

// A kinematic body carried through a resting prop: only a rocket strikes
// it; the ground, walls and props at rest never do.
struct SweepCase
{
    const char* tag;
    bool explodes;
};

class ThrowableSweepTest : public ThrowableObjectTest, public ::testing::WithParamInterface<SweepCase>
{
};

TEST_P(ThrowableSweepTest, AKinematicBodySweepingThroughARestingPropStrikesItOnlyWhenItIsARocket)
{
    engine::GameObject* sweeper = engine::GameObject::Create("Sweeper");
    sweeper->SetTag(GetParam().tag);
    const engine::Vector3 centre = m_crate->transform()->position();
    sweeper->transform()->SetPosition(centre + engine::Vector3(-3.0f, 0.0f, 0.0f));
    sweeper->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.5f, 0.5f, 0.5f));
    sweeper->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Carried through the crate (not as far as the barrel 4 m on) at 6 m/s,
    // as the rocket's spline carries it.
    for (int i = 0; i < 60; ++i)
    {
        // 60 steps of 0.1 m carry it from 3 m before the crate's centre to 3 m past it. The
        // centres meet at step 30, half a second before the end, so a burst crate has not yet been
        // removed when it is checked.
        sweeper->transform()->SetPosition(sweeper->transform()->position() +
                                          engine::Vector3(0.1f, 0.0f, 0.0f));
        m_world.Step(FRAME);
    }
    EXPECT_EQ(GetParam().explodes, m_crate->hasExploded());
    // One entry at most, although the two boxes overlap for many steps in a row.
    EXPECT_EQ(GetParam().explodes ? std::vector<std::string>{GetParam().tag} : std::vector<std::string>{},
              m_recorder->hitTags);
}

INSTANTIATE_TEST_SUITE_P(Tags, ThrowableSweepTest,
                         ::testing::Values(SweepCase{"Rocket", true}, SweepCase{"Obstacle", false},
                                           SweepCase{"ThrowableObjeect", false}, SweepCase{"Enemy", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(ThrowableObjectTest, TwoThrownPropsCollidingBothExplode)
{
    engine::LogCapture log;
    // Crate at x = -2 and barrel at x = 2, both lifted, thrown at each other.
    Throw(m_crate, engine::Vector3(40.0f, 2.5f, 14.0f));
    // The 4 m gap closes at about 120 m/s, in some 0.03 s. Each prop must report the other once,
    // which gives two log lines and two tags.
    Throw(m_barrel, engine::Vector3(-40.0f, 2.6f, 14.0f));
    Seconds(0.2f);
    EXPECT_TRUE(m_crate->hasExploded());
    EXPECT_TRUE(m_barrel->hasExploded());
    EXPECT_EQ(2u, log.Count("Hit"));
    EXPECT_EQ((std::vector<std::string>{"ThrowableObjeect", "ThrowableObjeect"}), m_recorder->hitTags);
}

TEST_F(ThrowableObjectTest, APropPressedInFlightIsSelectedAndHeldStill)
{
    // Aimed straight up from the crate's own x and z, so it meets nothing before the press.
    Throw(m_crate, engine::Vector3(-2.0f, 40.0f, 14.0f));
    Seconds(0.1f);
    m_crate->OnPointerDown({});
    EXPECT_EQ("Object", m_crate->gameObject()->tag());
    EXPECT_EQ(m_crate, m_recorder->selected.back());
    auto* body = m_crate->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    const engine::Vector3 held = m_crate->transform()->position();
    m_world.Step(FRAME);
    // Exact equality is intended: a held body must keep neither its flight velocity nor any fall.
    EXPECT_EQ(held, m_crate->transform()->position());
}

TEST_F(ThrowableObjectTest, TheRemainsFollowTheCrosshairTheyWereThrownTo)
{
    engine::Transform* destination = Destination(engine::Vector3(-2.0f, 0.5f, 30.0f));
    m_crate->OnPointerDown({});
    m_crate->Move(destination);
    // Long enough for the unlifted throw to end in a burst, yet shorter than the destroy delay, so
    // the prop can still be read.
    Seconds(0.5f);
    ASSERT_TRUE(m_crate->hasExploded());
    const engine::Vector3 before = m_crate->transform()->position();
    destination->SetPosition(destination->position() + engine::Vector3(5.0f, 0.0f, 0.0f));
    // No step is needed: the prop is still a child of the destination, so a 5 m shift of the
    // parent shows in its world position at once.
    EXPECT_NEAR(before.x + 5.0f, m_crate->transform()->position().x, 1e-3f);
}

TEST_F(ThrowableObjectTest, AThrowAtItsOwnPositionDoesNotPush)
{
    m_crate->OnPointerDown({});
    // Start and destination coincide, so the throw has a zero-length direction. Dividing by that
    // length would give NaN, which would then spread into the body's velocity.
    m_crate->Move(Destination(m_crate->transform()->position()));
    m_world.Step(FRAME);
    const engine::Vector3 velocity = m_crate->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_FALSE(std::isnan(velocity.x));
    EXPECT_NEAR(0.0f, velocity.z, 1e-3f);
}

} // namespace
