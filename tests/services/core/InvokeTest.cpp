/*
 * Checks the delayed and repeating calls that Tarvo runs on a routine host in the world. Each test
 * advances time by whole frames and compares the number or the times of the calls. A frame is 0.05
 * s, so 20 frames make a second, and every time check allows one frame of lateness.
 */
#include "support/ServiceRun.h"

#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"
#include "services/core/TimedRoutineHost.h"
#include "services/facade/Tarvo.h"

#include <cmath>

using services_test::FRAME;
using services_test::ServiceRun;

using InvokeTest = ServiceRun;

TEST_F(InvokeTest, InvokeCallsOnceAfterTheDelay)
{
    std::vector<float> calls;
    Tarvo::Invoke([&] { calls.push_back(engine::Time::time()); }, 0.5f);
    // Nine frames are 0.45 s, just short of the delay.
    Step(9);
    EXPECT_TRUE(calls.empty());
    // Runs well past the delay, to show that the call is not repeated.
    Step(20);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5f, FRAME + 1e-4f);
}

TEST_F(InvokeTest, InvokeWaitsInScaledTime)
{
    int calls = 0;
    engine::Time::SetTimeScale(0.5f);
    Tarvo::Invoke([&] { ++calls; }, 0.5f);
    // 0.5 s of game time at half speed is about 1 s of real time (20 frames).
    Step(15);
    EXPECT_EQ(calls, 0);
    // Fifteen frames gave 0.375 s of game time; 25 give 0.625 s, which is past the 0.5 s delay.
    Step(10);
    EXPECT_EQ(calls, 1);
}

// One repetition count and the number of calls it should lead to.
struct RepeatCase
{
    int repetitions;
    int expectedCalls; // after 5 s; -1: still repeating
};

class InvokeRepeatingTest : public ServiceRun, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(InvokeRepeatingTest, CallsAfterTheDelayThenEveryRepeatRate)
{
    const RepeatCase c = GetParam();
    std::vector<float> calls;
    engine::RoutineHandle handle =
        Tarvo::InvokeRepeating([&] { calls.push_back(engine::Time::time()); }, 0.5f, 0.25f, c.repetitions);
    Step(100); // 5 s
    if (c.expectedCalls >= 0)
    {
        EXPECT_EQ(static_cast<int>(calls.size()), c.expectedCalls);
        EXPECT_FALSE(handle.IsRunning());
    }
    else
    {
        // (5 - 0.5) / 0.25 + 1 = 19 calls, give or take the frame the waits end in.
        EXPECT_GE(calls.size(), 17u);
        EXPECT_TRUE(handle.IsRunning());
        // An endless repeat ends only through its handle or with its host, so this also checks
        // that stopping takes effect at once.
        world->routines().Stop(handle);
        const size_t stoppedAt = calls.size();
        Step(20);
        EXPECT_EQ(calls.size(), stoppedAt);
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_NEAR(calls[0], 0.5f, FRAME + 1e-4f);
    for (size_t i = 1; i < calls.size(); ++i)
    {
        EXPECT_NEAR(calls[i] - calls[i - 1], 0.25f, FRAME + 1e-4f) << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Repetitions, InvokeRepeatingTest,
                         ::testing::Values(RepeatCase{1, 1}, RepeatCase{3, 3}, RepeatCase{0, -1},
                                           RepeatCase{-1, -1}));

TEST_F(InvokeTest, RepeatingEndsWhenItsHostGoesAway)
{
    int calls = 0;
    Tarvo::InvokeRepeating([&] { ++calls; }, 0.0f, 0.1f);
    Step(10);
    ASSERT_GT(calls, 0);
    engine::Object::Destroy(VQCore::TimedRoutineHost::Instance()->gameObject());
    // Lets the destruction take effect before the count is taken.
    Step();
    const int before = calls;
    Step(20);
    EXPECT_EQ(calls, before);
}

// A plain TEST without the fixture, so no world exists to run the routine. The call is dropped,
// even with a delay of 0.
TEST(InvokeWithoutWorld, ReturnsAnEmptyHandle)
{
    bool called = false;
    EXPECT_FALSE(Tarvo::Invoke([&] { called = true; }, 0.0f).valid());
    EXPECT_FALSE(called);
}
