/*
 * Runs particle systems through hand-made steps or whole world frames and checks emission, ageing,
 * playback state, random shapes and loading from content. Most tests take a quiet system from the
 * fixture, switch on only the feature under test, start it with Play or Emit, and then advance it
 * with Simulate so that counts and ages can be worked out by hand. Steps are mostly quarters and
 * halves of a second, which floats hold exactly. Particles are read back oldest first, and several
 * checks index them on that basis.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Particle;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Sixty of these add up to one second only within float rounding, so tests that step frames
// compare ages with a tolerance.
constexpr float FRAME = 1.0f / 60.0f;

// Compares each axis on its own so that a failure shows which one is off. The failure is reported
// at the lines in here, not at the caller.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so every test gets its own world and starts
// without objects from an earlier one.
class ParticlesTest : public ::testing::Test
{
protected:
    // A system that only does what a test asks: no rate, no bursts, no
    // auto-play, long-lived particles shot straight along +z.
    ParticleSystem* Make(const char* name = "Effect", GameObject* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr)
            go->transform()->SetParent(parent->transform(), false);
        // The object is inactive while the component is added and set up. A system added to an
        // active object starts playing at once, because playing on awake is the default, and
        // switching that off afterwards would come too late.
        go->SetActive(false);
        ParticleSystem* system = go->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->SetRateOverTime(0.0f);
        system->SetShapeAngle(0.0f);
        // Longer than any span simulated here, so particles die only in tests that set a shorter
        // lifetime.
        system->SetStartLifetime(100.0f);
        system->SetLoop(false);
        go->SetActive(true);
        return system;
    }

    engine::World m_world;
};

TEST_F(ParticlesTest, ABurstEmitsItsCountAndTheSystemStopsWhenTheLastParticleDies)
{
    ParticleSystem* system = Make();
    system->SetDuration(1.0f);
    system->SetStartLifetime(0.5f);
    // A burst is a time within the cycle and a count, here 12 particles at the very start.
    system->SetBursts({{0.0f, 12}});
    EXPECT_TRUE(system->isStopped());

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(0, system->particleCount()); // emission happens when the system simulates

    // The burst belongs to the start of the step, so its particles age through all 0.25 s of it in
    // the same call.
    system->Simulate(0.25f);
    EXPECT_EQ(12, system->particleCount());
    for (const Particle& particle : system->particles())
        EXPECT_FLOAT_EQ(0.25f, particle.age);

    // A particle dies when its age equals its lifetime, not only once it is past it: 0.25 + 0.25
    // meets 0.5 exactly.
    system->Simulate(0.25f); // every particle reaches its 0.5 s lifetime
    EXPECT_EQ(0, system->particleCount());
    EXPECT_TRUE(system->isEmitting()); // the 1 s cycle still runs
    // Cycle time reaches 1.0, which ends emission, and with no particle left the system goes
    // straight to stopped.
    system->Simulate(0.5f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticlesTest, TheRateEmitsEvenlyAndCarriesFractionsAcrossFrames)
{
    ParticleSystem* system = Make();
    system->SetDuration(10.0f);
    system->SetRateOverTime(8.0f);
    system->Play();

    // At 8 per second a birth falls due every 0.125 s, the first after one full interval rather
    // than at time zero. The earlier particle then ages through the remaining 0.125 s of the step,
    // while the later one is born at its very end.
    system->Simulate(0.25f); // births at 0.125 and 0.25
    ASSERT_EQ(2, system->particleCount());
    EXPECT_FLOAT_EQ(0.125f, system->particles()[0].age);
    EXPECT_FLOAT_EQ(0.0f, system->particles()[1].age);

    // 0.1 s owes 0.8 of a particle: none this step, one the next.
    system->Simulate(0.1f);
    EXPECT_EQ(2, system->particleCount());
    // The carried 0.8 and the new 0.8 make 1.6: one particle is born and 0.6 stays owed. Dropping
    // the fraction at each step would emit nothing at short frame times.
    system->Simulate(0.1f);
    EXPECT_EQ(3, system->particleCount());
}

// One parameter set for the cycle test. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct CycleCase
{
    const char* name;
    bool looping;
    float simulatedSeconds;
    int expectedParticles;
    bool expectedEmitting;
};

// Adds a parameter to the fixture, so each case still gets Make and a fresh world.
class ParticleCycles : public ParticlesTest, public ::testing::WithParamInterface<CycleCase>
{
};

// A burst of 5 at the start of each 1 s cycle, particles that never die.
TEST_P(ParticleCycles, BurstsRepeatPerCycleOnlyWhenLooping)
{
    const CycleCase& c = GetParam();
    ParticleSystem* system = Make();
    system->SetDuration(1.0f);
    system->SetLoop(c.looping);
    system->SetBursts({{0.0f, 5}});
    system->Play();
    // The small margin keeps rounding in t from adding a step. For 2.5 s, t runs from 0 to 2.25,
    // which is ten steps.
    for (float t = 0.0f; t < c.simulatedSeconds - 1e-4f; t += 0.25f)
        system->Simulate(0.25f);
    EXPECT_EQ(c.expectedParticles, system->particleCount());
    EXPECT_EQ(c.expectedEmitting, system->isEmitting());
    EXPECT_TRUE(system->isPlaying()); // particles are still alive
}

// Looping for 2.5 s passes cycle starts at 0, 1 and 2, hence 3 x 5 = 15 particles; 1.25 s passes
// only 0 and 1, hence 10. Without looping the count stays at 5, and only the emitting flag tells
// whether the cycle has ended.
INSTANTIATE_TEST_SUITE_P(Cycles, ParticleCycles,
                         ::testing::Values(CycleCase{"OnceWithinTheCycle", false, 0.5f, 5, true},
                                           CycleCase{"OnceAfterTheCycle", false, 2.5f, 5, false},
                                           CycleCase{"LoopingThreeCycles", true, 2.5f, 15, true},
                                           CycleCase{"LoopingOneFrameAfterTheWrap", true, 1.25f, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, ALoopWrapInsideOneStepAgesTheNewBurstByTheRestOfTheStep)
{
    ParticleSystem* system = Make();
    system->SetDuration(1.0f);
    system->SetLoop(true);
    system->SetBursts({{0.0f, 1}});
    system->Play();
    system->Simulate(0.75f);
    // The step has to be split at the wrap. Handled in one piece, it would leave the new particle
    // 0 or 0.5 s old instead of 0.25.
    system->Simulate(0.5f); // wraps at 1.0: the second burst is 0.25 s old
    ASSERT_EQ(2, system->particleCount());
    EXPECT_FLOAT_EQ(1.25f, system->particles()[0].age);
    EXPECT_FLOAT_EQ(0.25f, system->particles()[1].age);
    // time() is the position within the current cycle, 1.25 - 1.0, not the total time played.
    EXPECT_FLOAT_EQ(0.25f, system->time());
}

TEST_F(ParticlesTest, StartValuesAndGravityShapeTheFlight)
{
    ParticleSystem* system = Make();
    // Position, rotation and simulation space are set before Emit, because a world-space particle
    // takes its place and direction from the transform at birth.
    system->transform()->SetPosition({1, 2, 3});
    system->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // forward is +x
    system->SetSimulationSpace(ParticleSystem::SimulationSpace::WORLD);
    system->SetStartSpeed(4.0f);
    system->SetStartSize(0.3f);
    system->SetStartColor({1.0f, 0.5f, 0.0f, 1.0f});
    system->SetGravityModifier(1.0f);
    system->Emit(1);
    ASSERT_EQ(1, system->particleCount());
    ExpectNear({1, 2, 3}, system->particles()[0].position);
    // The shape angle is zero, so the start speed of 4 goes wholly along the turned forward axis.
    ExpectNear({4, 0, 0}, system->particles()[0].velocity);

    // Velocity is updated before position, so the fall is 4.905 x 0.5 = 2.4525, twice the 1.22625
    // of the exact curve. The expected values therefore hold only if Simulate takes the 0.5 s as a
    // single step; substeps would give a smaller drop.
    system->Simulate(0.5f);
    const Particle& particle = system->particles()[0];
    // One explicit step: v = (4, -9.81 x 0.5, 0), then p += v x 0.5.
    ExpectNear({4.0f, -4.905f, 0.0f}, particle.velocity);
    ExpectNear({3.0f, 2.0f - 2.4525f, 3.0f}, particle.position);
    EXPECT_FLOAT_EQ(0.3f, particle.size);
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 1.0f), particle.color);
    EXPECT_FLOAT_EQ(100.0f, particle.lifetime);
}

TEST_F(ParticlesTest, LocalParticlesFollowTheObjectAndWorldOnesStayBehind)
{
    ParticleSystem* local = Make("Local");
    ParticleSystem* world = Make("World");
    // Only this system changes its space; the other one shows that local is the default.
    world->SetSimulationSpace(ParticleSystem::SimulationSpace::WORLD);
    for (ParticleSystem* system : {local, world})
    {
        // With no speed of their own, particles can change place only through the object's move,
        // which comes after the emission.
        system->SetStartSpeed(0.0f);
        system->Emit(1);
        system->transform()->SetPosition({5, 0, 0});
    }
    // A local particle stays at its stored position and is converted with the current transform,
    // so it moves along by 5. A world particle keeps the place where it was born.
    ExpectNear({5, 0, 0}, local->ParticleWorldPosition(local->particles()[0]));
    ExpectNear({0, 0, 0}, world->ParticleWorldPosition(world->particles()[0]));
}

TEST_F(ParticlesTest, SizeAndColourChangeOverTheParticleLife)
{
    ParticleSystem* system = Make();
    system->SetStartLifetime(2.0f);
    system->SetStartSize(2.0f);
    system->SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    // The curve runs over the share of life used up, from 0 to 1, not over seconds, and its value
    // scales the start size.
    system->SetSizeOverLifetime(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    system->SetColorOverLifetime(true, Color::white(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    system->Emit(1);
    // The size is already valid right after Emit, before any step has run.
    EXPECT_FLOAT_EQ(2.0f, system->particles()[0].size);

    // 0.5 s of a 2 s life is 0.25, where both ramps stand at 0.75: the size is 2 x 0.75 = 1.5 and
    // the alpha 1 x 0.75.
    system->Simulate(0.5f); // a quarter of its life
    EXPECT_NEAR(1.5f, system->particles()[0].size, 1e-5f);
    EXPECT_NEAR(0.75f, system->particles()[0].color.a, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, system->particles()[0].color.r);

    system->Simulate(0.5f); // half
    EXPECT_NEAR(1.0f, system->particles()[0].size, 1e-5f);
    EXPECT_NEAR(0.5f, system->particles()[0].color.a, 1e-5f);
}

// One clock mode and the age a particle should reach in it after one real second.
struct TimeCase
{
    const char* name;
    bool unscaled;
    float expectedAge;
};

class ParticleTime : public ParticlesTest, public ::testing::WithParamInterface<TimeCase>
{
};

// One real second of frames at a time scale of 0.25.
TEST_P(ParticleTime, TheSimulationFollowsTheTimeScaleUnlessUnscaled)
{
    ParticleSystem* system = Make();
    system->SetUseUnscaledTime(GetParam().unscaled);
    // Emit needs no Play, and the particle still ages while the system is not playing.
    system->Emit(1);
    engine::Time::SetTimeScale(0.25f);
    // 60 frames of 1/60 s at a scale of 0.25 give 0.25 s of scaled time and 1 s of unscaled time.
    m_world.StepFrames(60, FRAME);
    ASSERT_EQ(1, system->particleCount());
    EXPECT_NEAR(GetParam().expectedAge, system->particles()[0].age, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TimeModes, ParticleTime,
                         ::testing::Values(TimeCase{"Scaled", false, 0.25f},
                                           TimeCase{"Unscaled", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, APlayInUpdateEmitsInTheSameFrame)
{
    ParticleSystem* system = Make();
    system->SetBursts({{0.0f, 3}});
    system->Play();
    // Play creates no particles itself. The simulation inside this one step has to pick up the new
    // cycle and its burst, or the effect would show a frame late.
    m_world.Step(FRAME);
    EXPECT_EQ(3, system->particleCount());
}

TEST_F(ParticlesTest, StopEndsEmissionAndLetsParticlesFinishUnlessCleared)
{
    ParticleSystem* system = Make();
    system->SetDuration(10.0f);
    system->SetRateOverTime(10.0f);
    system->SetStartLifetime(1.0f);
    system->Play();
    // Births fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which leaves five particles aged 0.4 down to 0.
    system->Simulate(0.5f);
    ASSERT_EQ(5, system->particleCount());

    // By default Stop ends only the emission. Until the last particle dies the system is neither
    // playing nor stopped, so code waiting for an effect to finish should ask isStopped or
    // IsAlive, not isPlaying.
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    EXPECT_FALSE(system->isStopped()); // particles still alive
    EXPECT_TRUE(system->IsAlive());
    // Ages 0.4 to 0: after 0.55 s all still live and nothing new came.
    system->Simulate(0.55f);
    EXPECT_EQ(5, system->particleCount());
    // The second oldest is then at 0.95 s, so exactly one particle dies.
    system->Simulate(0.1f); // the oldest reaches 1.05 s
    EXPECT_EQ(4, system->particleCount());
    system->Simulate(1.0f);
    EXPECT_EQ(0, system->particleCount());
    EXPECT_TRUE(system->isStopped());

    system->Play();
    system->Simulate(0.5f);
    // The clearing variant skips the draining phase and is stopped as soon as the call returns.
    system->Stop(true, ParticleSystem::StopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(0, system->particleCount());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticlesTest, PlayAndStopReachChildrenOnlyWhenAsked)
{
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->gameObject());
    ParticleSystem* grandchild = Make("Grandchild", child->gameObject());

    // The argument chooses whether the call reaches the systems below; leaving it out includes the
    // whole subtree, grandchildren too.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // The parent is already playing, yet the call must still be passed down. Returning early on a
    // running parent would leave the children silent.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());

    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());

    // The same holds for Stop: the parent was stopped above, and the children still have to hear
    // of it.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(ParticlesTest, PlayRestartsAStoppedOrDrainingCycleAndLeavesARunningOneAlone)
{
    ParticleSystem* system = Make();
    system->SetDuration(1.0f);
    system->SetBursts({{0.0f, 2}});
    system->Play();
    system->Simulate(0.5f);
    system->Play(); // already playing: no new cycle, no second burst
    system->Simulate(0.25f);
    EXPECT_EQ(2, system->particleCount());
    EXPECT_FLOAT_EQ(0.75f, system->time());

    // Time passes 1.0 s in a system that does not loop, so emission is over, but two living
    // particles keep isPlaying true. Play therefore has to look at emission, not at isPlaying, to
    // decide whether to start a new cycle.
    system->Simulate(0.5f); // the cycle ended; the particles live on
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    system->Play();
    system->Simulate(0.25f);
    EXPECT_EQ(4, system->particleCount());

    // Stop without clearing keeps the four particles, and the new cycle starts at zero and fires
    // its burst again: 2, then 4, then 6.
    system->Stop();
    system->Play();
    system->Simulate(0.25f);
    EXPECT_EQ(6, system->particleCount());
}

TEST_F(ParticlesTest, ClearRemovesParticlesButKeepsEmitting)
{
    ParticleSystem* system = Make();
    system->SetDuration(10.0f);
    system->SetRateOverTime(4.0f);
    system->Play();
    system->Simulate(1.0f);
    system->Clear();
    EXPECT_EQ(0, system->particleCount());
    EXPECT_TRUE(system->isEmitting());
    // The cycle runs on after Clear, so 0.5 s at 4 per second brings two new particles.
    system->Simulate(0.5f);
    EXPECT_EQ(2, system->particleCount());
}

TEST_F(ParticlesTest, PauseFreezesTheSimulationAndPlayResumesIt)
{
    ParticleSystem* system = Make();
    system->SetDuration(10.0f);
    system->Emit(1);
    system->Play();
    system->Pause();
    // A paused system ignores Simulate altogether, so this second counts neither for the
    // particle's age nor for the cycle time checked at the end.
    system->Simulate(1.0f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FLOAT_EQ(0.0f, system->particles()[0].age);
    system->Play();
    system->Simulate(1.0f);
    EXPECT_FALSE(system->isPaused());
    EXPECT_FLOAT_EQ(1.0f, system->particles()[0].age);
    EXPECT_FLOAT_EQ(1.0f, system->time()); // resumed, not restarted
}

TEST_F(ParticlesTest, TheStartDelayHoldsTheFirstEmission)
{
    ParticleSystem* system = Make();
    system->SetStartDelay(0.5f);
    // Burst times count from the end of the delay, not from the call to Play.
    system->SetBursts({{0.0f, 1}});
    system->Play();
    system->Simulate(0.25f);
    EXPECT_EQ(0, system->particleCount());
    system->Simulate(0.5f); // the delay ends 0.25 s into this step
    ASSERT_EQ(1, system->particleCount());
    EXPECT_FLOAT_EQ(0.25f, system->particles()[0].age);
}

TEST_F(ParticlesTest, MaxParticlesCapsEmission)
{
    ParticleSystem* system = Make();
    system->SetMaxParticles(4);
    // The burst asks for 10 and fills only the 4 free places. The same limit holds for Emit: with
    // 4 alive, asking for 3 more changes nothing.
    system->SetBursts({{0.0f, 10}});
    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(4, system->particleCount());
    system->Emit(3);
    EXPECT_EQ(4, system->particleCount());
}

TEST_F(ParticlesTest, PlayOnAwakeStartsTheSystemWithItsObjectAndDeactivationClearsIt)
{
    GameObject* go = GameObject::Create("Auto");
    // Built without Make, which would turn off the automatic start. The object is active, so the
    // system is playing as soon as the component is added, before any frame has run.
    ParticleSystem* automatic = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(automatic->playOnAwake()); // the default
    EXPECT_TRUE(automatic->isPlaying());
    m_world.StepFrames(30, FRAME);
    EXPECT_GT(automatic->particleCount(), 0);

    go->SetActive(false);
    EXPECT_FALSE(automatic->isPlaying());
    EXPECT_EQ(0, automatic->particleCount());
    // Reactivation is a fresh start: the cycle begins again at zero instead of going on from where
    // it was.
    go->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_FLOAT_EQ(0.0f, automatic->time());

    ParticleSystem* manual = Make("Manual");
    EXPECT_FALSE(manual->isPlaying());
    // Turning a manual system off and on must not start it, so activation alone is not enough
    // without the flag.
    manual->gameObject()->SetActive(false);
    manual->gameObject()->SetActive(true);
    EXPECT_FALSE(manual->isPlaying());
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles)
{
    auto spray = [this](const char* name, uint32_t seed) {
        ParticleSystem* system = Make(name);
        system->SetShapeAngle(60.0f);
        system->SetShapeRadius(0.5f);
        // The seed has to be set before Emit, because the random directions and places are drawn
        // there.
        system->SetRandomSeed(seed);
        system->Emit(8);
        return system;
    };
    ParticleSystem* a = spray("A", 7);
    ParticleSystem* b = spray("B", 7);
    ParticleSystem* c = spray("C", 8);
    bool anyDifferent = false;
    for (int i = 0; i < 8; ++i)
    {
        const Particle& pa = a->particles()[static_cast<size_t>(i)];
        const Particle& pb = b->particles()[static_cast<size_t>(i)];
        const Particle& pc = c->particles()[static_cast<size_t>(i)];
        // Compared exactly, without a tolerance: equal seeds must lead to the same draws and the
        // same arithmetic.
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.velocity, pb.velocity);
        // One differing velocity among the eight is enough, so a chance match between two seeds
        // does not fail the test.
        anyDifferent = anyDifferent || !(pa.velocity == pc.velocity);
        // Inside the 60 degree cone around +z, at the start speed.
        EXPECT_NEAR(5.0f, pa.velocity.magnitude(), 1e-4f);
        // The angle is measured from the axis to the cone's edge, so the smallest z is 5 x cos(60
        // deg) = 2.5. The speed of 5 is the default, which Make leaves alone.
        EXPECT_GE(pa.velocity.z, 5.0f * 0.5f - 1e-4f);
        EXPECT_LE(pa.position.magnitude(), 0.5f + 1e-5f);
    }
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticlesTest, ContentSetsEveryField)
{
    TempDir dir;
    // An output stream does not create folders, so they must exist before the file is opened.
    std::filesystem::create_directories(dir.path() / "resources");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the content is mounted and loaded.
    std::ofstream(dir.path() / "resources" / "Effect.json") << R"({
      "objects": [{ "id": 1, "name": "Effect", "components": [{ "type": "engine::ParticleSystem", "id": 2,
        "fields": {
          "m_duration": 0.5, "m_looping": false, "m_playOnAwake": false, "m_startDelay": 0.1,
          "m_startLifetime": 0.8, "m_startSpeed": 6, "m_startSize": 0.4, "m_startColor": "#FF8800",
          "m_gravityModifier": 0.5, "m_rateOverTime": 0, "m_bursts": [{ "time": 0, "count": 20 }],
          "m_maxParticles": 64, "m_shapeAngle": 180, "m_shapeRadius": 0.2, "m_simulationSpace": "WORLD",
          "m_useUnscaledTime": true, "m_sizeOverLifetime": { "keys": [[0, 1], [1, 0]] },
          "m_colorOverLifetime": true, "m_colorOverLifetimeStart": [1, 1, 1, 1],
          "m_colorOverLifetimeEnd": [1, 1, 1, 0], "m_randomSeed": 42 } }] }]
    })";
    engine::ContentDatabase::Mount(m_world, dir.path().string());
    // The resource name leaves out both the resources folder and the file extension, and the load
    // returns the component instead of its object.
    ParticleSystem* system = engine::Resources::Load<ParticleSystem>("Effect");
    ASSERT_NE(nullptr, system);
    EXPECT_FLOAT_EQ(0.5f, system->duration());
    EXPECT_FALSE(system->loop());
    EXPECT_FALSE(system->playOnAwake());
    EXPECT_FLOAT_EQ(0.1f, system->startDelay());
    EXPECT_FLOAT_EQ(0.8f, system->startLifetime());
    EXPECT_FLOAT_EQ(6.0f, system->startSpeed());
    EXPECT_FLOAT_EQ(0.4f, system->startSize());
    EXPECT_FLOAT_EQ(1.0f, system->startColor().r);
    // The green byte 88 is 136 in decimal, and 136 / 255 = 0.533.
    EXPECT_NEAR(0.533f, system->startColor().g, 1e-3f);
    EXPECT_FLOAT_EQ(0.5f, system->gravityModifier());
    EXPECT_FLOAT_EQ(0.0f, system->rateOverTime());
    ASSERT_EQ(1u, system->bursts().size());
    EXPECT_EQ(20, system->bursts()[0].count);
    EXPECT_EQ(64, system->maxParticles());
    EXPECT_FLOAT_EQ(180.0f, system->shapeAngle());
    EXPECT_FLOAT_EQ(0.2f, system->shapeRadius());
    EXPECT_EQ(ParticleSystem::SimulationSpace::WORLD, system->simulationSpace());
    EXPECT_TRUE(system->useUnscaledTime());
    EXPECT_EQ(2, system->sizeOverLifetime().length());
    EXPECT_TRUE(system->colorOverLifetime());
    EXPECT_EQ(42u, system->randomSeed());
}

TEST_F(ParticlesTest, AnUnknownSimulationSpaceIsAContentError)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "resources");
    std::ofstream(dir.path() / "resources" / "Bad.json") << R"({
      "objects": [{ "id": 1, "name": "Bad", "components": [{ "type": "engine::ParticleSystem", "id": 2,
        "fields": { "m_simulationSpace": "SIDEWAYS" } }] }]
    })";
    // Mounting stands outside the try block, so the test accepts the error only from loading the
    // prefab.
    engine::ContentDatabase::Mount(m_world, dir.path().string());
    try
    {
        engine::Resources::LoadPrefab("Bad");
        FAIL() << "expected a ContentError";
    } catch (const engine::ContentError& error)
    {
        // The message has to name the field, so that whoever wrote the content can find the wrong
        // value.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("m_simulationSpace"));
    }
}

} // namespace
