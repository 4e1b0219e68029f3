#include "toolkit/legacycontrols/SwipeDetector.h"

#include <gtest/gtest.h>

using Swipe = SwipeDetector::Swipe;

TEST(SwipeDetector, ClassifiesByLengthSpeedAndTheInheritedHorizontalNaming)
{
    SwipeDetector detector;
    struct Case
    {
        engine::Vector2 delta;
        float seconds;
        Swipe expected;
    };
    const Case cases[] = {
        // 200 px to the right in 0.1 s (2000 px/s): the left-swipe event.
        {{200, 0}, 0.1f, Swipe::LEFT},
        {{-200, 0}, 0.1f, Swipe::RIGHT},
        {{0, 200}, 0.1f, Swipe::UP},
        {{0, -200}, 0.1f, Swipe::DOWN},
        // 1000 px/s is too slow.
        {{200, 0}, 0.2f, Swipe::NONE},
        // 50 px is too short.
        {{50, 0}, 0.01f, Swipe::NONE},
        // 30 degrees off the horizontal is still horizontal.
        {{173.2f, 100}, 0.05f, Swipe::LEFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, detector.Classify(c.delta, c.seconds)) << c.delta.x << ", " << c.delta.y;
}
