/*
 * Checks the float, angle and vector smoothers, which move a stored value towards a target and
 * keep its speed between calls. The float and vector tests pass the time step to Step themselves.
 * The angle test calls SmoothDamp, which takes no time step, so it steps a world before each call.
 */
#include "toolkit/math/SmoothDampAngle.h"
#include "toolkit/math/SmoothDampFloat.h"
#include "toolkit/math/SmoothDampVector3.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

TEST(SmoothDampFloat, FollowsTheCriticallyDampedSpringStep)
{
    // Expected values from the same recurrence evaluated in double precision.
    struct Case
    {
        float start, target, smoothTime, dt;
        int steps;
        double value, speed;
    };
    // The cases cover a single step, a longer run, a falling value with negative speed, and the
    // smallest smooth time.
    const Case cases[] = {
        {0, 10, 0.3f, 1.0f / 60, 1, 0.05592010361485755, 6.629386597590097},
        {0, 10, 0.3f, 1.0f / 60, 30, 8.447485978279136, 7.961610367799302},
        {5, -5, 1.0f, 0.1f, 3, 3.7879510384463853, -6.5909632788347885},
        // A smooth time of 0 is taken as 0.0001.
        {0, 1, 0.0f, 1.0f / 60, 1, 0.9999618226384158, 0.7612634413589702},
    };
    for (const Case& c : cases)
    {
        SmoothDampFloat smoother(c.start, c.smoothTime);
        for (int i = 0; i < c.steps; ++i)
            smoother.Step(c.target, c.dt);
        EXPECT_NEAR(c.value, smoother.CurrentValue(), 1e-4) << c.start << " -> " << c.target;
        EXPECT_NEAR(c.speed, smoother.speed(), 1e-3) << c.start << " -> " << c.target;
    }
}

TEST(SmoothDampFloat, NeverPassesTheTarget)
{
    SmoothDampFloat smoother(0.0f, 0.1f);
    // 200 steps of 0.05 s are 100 smooth times, long enough to settle exactly on the target with
    // no speed left.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(smoother.Step(1.0f, 0.05f), 1.0f);
    EXPECT_FLOAT_EQ(1.0f, smoother.CurrentValue());
    EXPECT_FLOAT_EQ(0.0f, smoother.speed());
}

TEST(SmoothDampAngle, TurnsTheShorterWayThroughThreeSixty)
{
    engine::World world;
    // From 350 to 10 the short way is 20 degrees up, not 340 down, so the first step must rise.
    SmoothDampAngle smoother(350.0f, 0.2f);
    world.Step(1.0f / 60.0f);
    const float first = smoother.SmoothDamp(10.0f);
    EXPECT_GT(first, 350.0f);
    for (int i = 0; i < 300; ++i)
    {
        world.Step(1.0f / 60.0f);
        smoother.SmoothDamp(10.0f);
    }
    // Not wrapped: it settles on 370.
    EXPECT_NEAR(370.0f, smoother.CurrentValue(), 1e-3f);
}

TEST(SmoothDampVector3, SharesOneStepAcrossTheComponents)
{
    // x rises by 10 and y falls by 10, so both cover the distance of the first float case, in
    // opposite directions. z is already at its target and must not move.
    SmoothDampVector3 smoother(engine::Vector3(0, 5, 0), 0.3f);
    smoother.Step(engine::Vector3(10, -5, 0), 1.0f / 60);
    // Each component matches the float recurrence over the same distance.
    EXPECT_NEAR(0.05592010361485755, smoother.CurrentValue().x, 1e-5);
    EXPECT_NEAR(5.0 - 0.05592010361485755, smoother.CurrentValue().y, 1e-5);
    EXPECT_FLOAT_EQ(0.0f, smoother.CurrentValue().z);
}
