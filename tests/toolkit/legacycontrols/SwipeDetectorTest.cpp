/*
 * Checks swipe detection at two levels: the classification of a movement by its length, duration
 * and direction, and the event that a real pointer gesture raises. A rightward movement counts as
 * LEFT throughout, and the second test confirms that the events follow the same naming. Handlers
 * are bound by method name, so the counter component must be registered along with its methods.
 */
#include "toolkit/legacycontrols/SwipeDetector.h"

#include "LegacyControlsTestHelpers.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/MethodRegistry.h"

#include <gtest/gtest.h>

using Swipe = SwipeDetector::Swipe;

// Classify takes the movement and its duration as arguments, so the detector needs no world or
// object. The 50 px case is fast at 5000 px/s and fails on length alone; the slanted one is 200 px
// long.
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

namespace swipetest {

// Counts the calls of each handler. It lives in a named namespace because the registration macros
// below refer to it by its qualified name.
class SwipeCounter : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<SwipeCounter>& type) { type.Base<engine::Behaviour>(); }
    void Left() { ++left; }
    void Right() { ++right; }
    int left = 0;
    int right = 0;
};

} // namespace swipetest

ENGINE_REGISTER_COMPONENT(swipetest::SwipeCounter);
ENGINE_REGISTER_METHOD(swipetest::SwipeCounter, Left);
ENGINE_REGISTER_METHOD(swipetest::SwipeCounter, Right);

TEST(SwipeDetector, AQuickSwipeOfThePointerRaisesItsSceneBoundEvent)
{
    legacytest::LegacyWorld world;
    engine::GameObject* go = engine::GameObject::Create("Swipes");
    auto* counter = go->AddComponent<swipetest::SwipeCounter>();
    auto* detector = go->AddComponent<SwipeDetector>();
    // The call targets the object rather than the counter, and the method is found by name on its
    // component.
    auto bind = [go](const char* method) {
        engine::PersistentCall call;
        call.m_target = go;
        call.m_method = method;
        return call;
    };
    detector->onSwipeLeft().push_back(bind("Left"));
    detector->onSwipeRight().push_back(bind("Right"));
    // 300 px to the right over 6 frames of 1/60 s: 3000 px/s.
    auto& ui = world.ui;
    ui.DownStep(100, 300);
    for (int x = 150; x <= 400; x += 50)
        ui.MoveStep(static_cast<float>(x), 300);
    ui.UpStep(400, 300);
    // Both handlers are bound, so the zero for right shows that only one event was raised.
    EXPECT_EQ(1, counter->left);
    EXPECT_EQ(0, counter->right);
    // A slow swipe back raises nothing.
    ui.DownStep(400, 300);
    // The way back is just as long, but 300 px in about a second is some 300 px/s, so speed alone
    // rules it out. As a leftward movement it would have raised the right event.
    for (int i = 0; i < 60; ++i)
        ui.MoveStep(400.0f - 5.0f * static_cast<float>(i), 300);
    ui.UpStep(100, 300);
    EXPECT_EQ(0, counter->right);
}
