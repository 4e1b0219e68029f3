// The shipped giant: Main.json still loads and wires the rig, the hands'
// controllers hold the state names the giant plays, and the prop templates
// carry what a throw needs.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/aiming/CrossHair.h"
#include "game/aiming/InputManager.h"
#include "game/giant/AnimationEventTrigger.h"
#include "game/giant/Blocker.h"
#include "game/giant/Giant.h"
#include "game/giant/GiantCollisionTrigger.h"
#include "game/props/ThrowableObject.h"
#include "services/facade/Gantry.h"
#include "template/common/AnimatorHelper.h"
#include "template/common/MeshOutline.h"
#include "toolkit/controls/TouchArea.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

namespace {

using Grondal::Gameplay::Giant;
using Grondal::Gameplay::ThrowableObject;
using Grondal::Gameplay::ThrowableObjectType;

// Mounts the shipped content like the fixture of the flow tests, but leaves loading to each test:
// the rig test calls LoadMain, the others read single assets through Resources.
class GiantContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
        Gantry::Reset();
        engine::ContentDatabase::Mount(m_world, GRONDAL_SOURCE_DIR "/content");
    }
    void TearDown() override
    {
        Gantry::Reset();
        engine::PlayerPrefs::SetStorage(nullptr);
    }
    // Loads Main and runs one frame, so the checks see the scene after its first step. FAIL()
    // returns from this helper only: the frame is skipped, and the calling test goes on to its own
    // null checks.
    void LoadMain()
    {
        try
        {
            m_world.sceneManager().LoadScene("Main");
            m_world.sceneManager().FlushPending();
        } catch (const engine::ContentError& error)
        {
            FAIL() << error.what();
        }
        m_world.Step(1.0f / 60.0f);
    }
    engine::World m_world;
};

// Walks the rig from the camera down to the hands and then across to the input objects, checking
// that references between them point at the same instances and not merely at something of the
// right type.
TEST_F(GiantContent, MainWiresTheGiantsRig)
{
    LoadMain();
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ("MainCamera", camera->tag());
    // Camera::main() must give this very camera, because code that turns world points into screen
    // points goes through it.
    EXPECT_EQ(camera->GetComponent<engine::Camera>(), engine::Camera::main());
    EXPECT_NE(nullptr, camera->GetComponent<engine::CameraBrain>());

    engine::GameObject* rig = engine::GameObject::Find("CameraRig");
    ASSERT_NE(nullptr, rig);
    engine::Transform* viewPivot = rig->transform()->Find("View Pivot");
    ASSERT_NE(nullptr, viewPivot);
    EXPECT_NE(nullptr, viewPivot->gameObject()->GetComponentInChildren<engine::VirtualCamera>());

    Giant* giant = rig->GetComponentInChildren<Giant>();
    ASSERT_NE(nullptr, giant);
    ASSERT_NE(nullptr, giant->rightHand());
    ASSERT_NE(nullptr, giant->leftHand());
    // Both grab parents hang below the right hand, so a prop placed under either one follows the
    // hand's movement.
    EXPECT_TRUE(giant->crateParent()->IsChildOf(giant->rightHand()));
    EXPECT_TRUE(giant->barrelParent()->IsChildOf(giant->rightHand()));
    auto* trigger =
        giant->rightHand()->gameObject()->GetComponent<Grondal::Gameplay::AnimationEventTrigger>();
    ASSERT_NE(nullptr, trigger);
    // The throw clip carries an event, and this component on the hand's object must refer to the
    // same Giant found above.
    EXPECT_EQ(giant, trigger->giant());
    EXPECT_NE(nullptr, rig->GetComponentInChildren<Grondal::Gameplay::Blocker>());
    EXPECT_NE(nullptr, rig->GetComponentInChildren<Grondal::Gameplay::GiantCollisionTrigger>());

    auto* input = engine::GameObject::Find("InputManager")->GetComponent<Grondal::Gameplay::InputManager>();
    ASSERT_NE(nullptr, input);
    EXPECT_EQ(viewPivot, input->pivot());
    // The input's hand pivot is the parent of the hand, not the hand. That leaves the hand's own
    // local pose to the giant, whose rest and block positions are local ones.
    EXPECT_EQ(giant->rightHand()->parent(), input->handPivot());
    auto* joystick = input->GetComponent<VQGameplay::VQVirtualJoystick>();
    ASSERT_NE(nullptr, joystick);
    EXPECT_EQ(1u, joystick->Controllables().size());
    EXPECT_NE(nullptr,
              engine::GameObject::Find("Joystick Touch Area")->GetComponent<VQGameplay::TouchArea>());

    auto* crossHair = engine::GameObject::Find("CrossHair")->GetComponent<Grondal::Gameplay::CrossHair>();
    ASSERT_NE(nullptr, crossHair);
    ASSERT_NE(nullptr, crossHair->crossHairObject());
    // The crosshair object starts switched off, while the CrossHair component that refers to it
    // sits on an object that can be found.
    EXPECT_FALSE(crossHair->crossHairObject()->activeSelf());
}

// The giant plays states by name, so a name missing from a controller would leave that step of the
// hand's sequence without its animation. Both hands are held to the same full list.
TEST_F(GiantContent, BothHandControllersHoldEveryStateTheGiantPlays)
{
    const char* states[] = {Giant::ANIM_ANIM_PLAYERIDLE3,        Giant::ANIM_ANIM_PLAYERPICK,
                            Giant::ANIM_ANIM_PLAYEROBJECTINHAND, Giant::ANIM_ANIM_PLAYERTHROW,
                            Giant::ANIM_ANIM_PLAYER_MOVEAROUND,  Giant::ANIM_ANIM_PLAYERIDLE__HANDMOVE};
    for (const char* path : {"Animators/HandRight", "Animators/HandLeft"})
    {
        auto controller = engine::Resources::Load<engine::AnimatorController>(path);
        ASSERT_NE(nullptr, controller) << path;
        // FindState returns an index, and 0 is a valid one, so the test is for "not negative"
        // rather than for "not zero".
        for (const char* state : states)
            EXPECT_GE(controller->FindState(state), 0) << path << ": " << state;
    }
    auto right = engine::Resources::Load<engine::AnimatorController>("Animators/HandRight");
    const engine::AnimationClip& thrown =
        right->states()[static_cast<size_t>(right->FindState(Giant::ANIM_ANIM_PLAYERTHROW))];
    // One event only, since each would call its function during a single throw. Its time must lie
    // strictly between 0 and the clip's length, so the release comes after the throw has begun and
    // before it is over.
    ASSERT_EQ(1u, thrown.events.size());
    EXPECT_EQ("ThrowObject", thrown.events[0].functionName);
    EXPECT_GT(thrown.events[0].time, 0.0f);
    EXPECT_LT(thrown.events[0].time, thrown.length);
}

struct PropCase
{
    const char* path;
    ThrowableObjectType type;
};

// Reuses the content mount of GiantContent without loading Main: the templates are read directly,
// so these checks do not depend on a scene.
class PropTemplate : public GiantContent, public ::testing::WithParamInterface<PropCase>
{
};

TEST_P(PropTemplate, CarriesMeshFragmentsEffectAndOutline)
{
    auto* prop = engine::Resources::Load<ThrowableObject>(GetParam().path);
    ASSERT_NE(nullptr, prop);
    EXPECT_EQ(GetParam().type, prop->throwableObjectType());
    // The tag has to match letter for letter, in this spelling; GiantTest.cpp expects the same
    // text on a prop that went back to rest.
    EXPECT_EQ("ThrowableObjeect", prop->gameObject()->tag());
    EXPECT_NE(nullptr, prop->GetComponent<VQGameplay::MeshOutline>());
    ASSERT_NE(nullptr, prop->GetComponent<engine::Rigidbody>());
    // A kinematic body ignores forces and gravity, so the prop stays where it was placed until
    // something makes it dynamic.
    EXPECT_TRUE(prop->GetComponent<engine::Rigidbody>()->isKinematic());
    ASSERT_NE(nullptr, prop->meshTransform());
    ASSERT_NE(nullptr, prop->explodeObjectParent());
    // The fragments are switched off at first, so only the whole mesh takes part before the prop
    // bursts.
    EXPECT_FALSE(prop->explodeObjectParent()->gameObject()->activeSelf());
    EXPECT_NE(nullptr, prop->explodeVFX());
    std::vector<engine::Rigidbody*> bodies;
    // The flag includes inactive objects. Without it the search would find nothing, because the
    // fragments' parent was just seen to be inactive.
    prop->explodeObjectParent()->gameObject()->GetComponentsInChildren(bodies, true);
    ASSERT_FALSE(prop->explodeParts().empty());
    // Compares the prop's own list with the bodies really present, so a fragment added to the
    // template but not to the list is noticed.
    EXPECT_EQ(bodies.size(), prop->explodeParts().size());
    for (const auto& part : prop->explodeParts())
    {
        // A list entry can be an empty reference, so it is tested before it is used.
        ASSERT_TRUE(part);
        // A kinematic fragment would ignore the explosion.
        EXPECT_FALSE(part->isKinematic()) << part->gameObject()->name();
    }
}

// No name generator is given, so the test names end in the row's index: 0 for the crate, 1 for the
// barrel.
INSTANTIATE_TEST_SUITE_P(Props, PropTemplate,
                         ::testing::Values(PropCase{"Prefabs/Props/Crate", ThrowableObjectType::CRATE},
                                           PropCase{"Prefabs/Props/Barrel", ThrowableObjectType::BARREL}));

} // namespace
