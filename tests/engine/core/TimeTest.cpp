/*
 * Checks the clock that World::Step drives: frame deltas, time scale, fixed steps and the frame
 * count. The values are read through static functions of Time and start afresh with a new World,
 * so each table row builds its own World before it sets anything. TimeProbe notes what the queries
 * answer inside FixedUpdate and Update, where deltaTime can differ.
 */
#include "engine/core/Time.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

// What the time queries answer inside each callback.
struct TimeProbe : Behaviour
{
    void FixedUpdate() override
    {
        m_fixedDeltas.push_back(Time::deltaTime());
        m_fixedInStep = m_fixedInStep && Time::inFixedTimeStep();
    }
    void Update() override
    {
        m_deltas.push_back(Time::deltaTime());
        m_frames.push_back(Time::frameCount());
        // A single Update seen inside a fixed step sets this for good.
        m_updateInStep = m_updateInStep || Time::inFixedTimeStep();
    }

    std::vector<float> m_fixedDeltas;
    std::vector<float> m_deltas;
    std::vector<int64_t> m_frames;
    // Stays true when no fixed step ran at all, so a test must also check how many steps
    // m_fixedDeltas holds.
    bool m_fixedInStep = true;
    bool m_updateInStep = false;
};

} // namespace

TEST(Time, FrameDeltaIsCutToAThirdOfASecond)
{
    struct Case
    {
        float step;
        float expected;
    };
    const Case cases[] = {
        {0.1f, 0.1f},
        {1.0f / 3.0f, 1.0f / 3.0f},
        {0.5f, Time::MAXIMUM_DELTA_TIME},
        {60.0f, Time::MAXIMUM_DELTA_TIME},
        {-1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        World world;
        world.Step(c.step);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expected) << c.step;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expected) << c.step;
        // Time begins at 0 with the new World, so after one step it equals that step's delta.
        EXPECT_FLOAT_EQ(Time::time(), c.expected) << c.step;
    }
    EXPECT_FLOAT_EQ(Time::MAXIMUM_DELTA_TIME, 1.0f / 3.0f);
}

TEST(Time, TimeScaleIsClampedToZeroToAHundredAndNaNIsIgnored)
{
    struct Case
    {
        float set;
        float expected;
    };
    // Infinity is cut to 100 like any large value. NaN changes nothing and leaves the 1 a new
    // World starts with, although the row before had set 100.
    const Case cases[] = {
        {0.2f, 0.2f},
        {0.0f, 0.0f},
        {-3.0f, 0.0f},
        {100.0f, 100.0f},
        {250.0f, 100.0f},
        {std::numeric_limits<float>::infinity(), 100.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const Case& c : cases)
    {
        World world;
        Time::SetTimeScale(c.set);
        EXPECT_EQ(Time::timeScale(), c.expected) << c.set;
    }
}

TEST(Time, FixedStepNeverGoesBelowATenThousandthOfASecond)
{
    struct Case
    {
        float set;
        float expected;
    };
    // Values too small, zero or negative are raised to 1e-4, while NaN is ignored and leaves the
    // default of 0.02.
    const Case cases[] = {
        {0.004f, 0.004f}, {1e-4f, 1e-4f}, {1e-6f, 1e-4f},
        {0.0f, 1e-4f},    {-1.0f, 1e-4f}, {std::numeric_limits<float>::quiet_NaN(), 0.02f},
    };
    for (const Case& c : cases)
    {
        World world;
        Time::SetFixedDeltaTime(c.set);
        EXPECT_EQ(Time::fixedDeltaTime(), c.expected) << c.set;
    }
}

TEST(Time, ScaledValuesFollowTheTimeScaleAndUnscaledOnesDoNot)
{
    World world;
    Time::SetTimeScale(0.5f);
    // 0.125 and 0.0625 are exact in binary, so the sums can be compared with EXPECT_EQ: 4 × 0.125
    // = 0.5 unscaled and 4 × 0.0625 = 0.25 scaled.
    world.StepFrames(4, 0.125f);
    EXPECT_EQ(Time::deltaTime(), 0.0625f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.125f);
    EXPECT_EQ(Time::time(), 0.25f);
    EXPECT_EQ(Time::unscaledTime(), 0.5f);
    // Follows the deltas passed to the frames, not the time the test really takes.
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.5f);
}

TEST(Time, NoFixedStepRunsWhileScaledTimeStandsStill)
{
    World world;
    TimeProbe* probe = GameObject::Create("probe")->AddComponent<TimeProbe>();
    Time::SetTimeScale(0.0f);
    Time::SetFixedDeltaTime(0.004f);
    // 30 frames make 0.5 s, room for 125 steps of 0.004 s at normal scale. Update still runs in
    // each frame, with a delta of 0.
    world.StepFrames(30, DT);
    EXPECT_TRUE(probe->m_fixedDeltas.empty());
    EXPECT_EQ(Time::fixedTime(), 0.0f);
    EXPECT_EQ(probe->m_deltas.size(), 30u);
    EXPECT_EQ(probe->m_deltas.back(), 0.0f);
}

TEST(Time, FixedStepsFollowTheTimeScale)
{
    // Steps in one real second = time scale / fixed step.
    struct Case
    {
        float timeScale;
        float fixedStep;
        size_t stepsPerSecond;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 50},  // 1 / 0.02
        {0.2f, 0.004f, 50}, // 0.2 / 0.004
        {2.0f, 0.02f, 100}, // 2 / 0.02
        {0.5f, 0.01f, 50},  // 0.5 / 0.01
    };
    for (const Case& c : cases)
    {
        World world;
        TimeProbe* probe = GameObject::Create("probe")->AddComponent<TimeProbe>();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        world.StepFrames(60, DT);
        // The count is compared exactly, although 60 float frames of 1/60 s need not add up to
        // exactly one second. A change that loses the last step to rounding fails here.
        EXPECT_EQ(probe->m_fixedDeltas.size(), c.stepsPerSecond) << c.timeScale << " " << c.fixedStep;
    }
}

TEST(Time, DeltaTimeInsideFixedUpdateIsTheFixedStep)
{
    World world;
    TimeProbe* probe = GameObject::Create("probe")->AddComponent<TimeProbe>();
    Time::SetFixedDeltaTime(0.01f);
    // The nominal count is 0.3 / 0.01 = 30; the limit of 29 below leaves room for one step lost to
    // rounding.
    world.StepFrames(3, 0.1f);
    // 0.3 s of frames at 0.01 s per step.
    ASSERT_GE(probe->m_fixedDeltas.size(), 29u);
    for (float d : probe->m_fixedDeltas)
        EXPECT_EQ(d, 0.01f);
    EXPECT_TRUE(probe->m_fixedInStep);
    EXPECT_FALSE(probe->m_updateInStep);
    for (float d : probe->m_deltas)
        EXPECT_EQ(d, 0.1f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST(Time, FrameCountStartsAtZeroDuringTheFirstStep)
{
    World world;
    EXPECT_EQ(Time::frameCount(), 0);
    TimeProbe* probe = GameObject::Create("probe")->AddComponent<TimeProbe>();
    world.StepFrames(3, DT);
    // The counter goes up after a frame's Updates, so the first one sees 0 and three finished
    // frames leave it at 3.
    EXPECT_EQ(probe->m_frames, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(Time::frameCount(), 3);
}
