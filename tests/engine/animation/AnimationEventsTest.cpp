/*
 * Checks how an animation event finds its methods by name on the components of one object. Methods
 * are registered per type at namespace scope, and Send looks up the event's name for the
 * components and returns how many calls it made. The receivers append to one shared list, which
 * the fixture clears before each test, so its contents show both what ran and in which order.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationEvent;
using engine::AnimationEvents;

// Shared by the receivers and tests in this namespace. Calls left over from an earlier test would
// break the exact comparisons, hence the clear in SetUp.
std::vector<std::string> s_calls;

class Receiver : public engine::Behaviour
{
public:
    void Nothing() { s_calls.push_back("Receiver.Nothing"); }
    void Number(float value) { s_calls.push_back("Receiver.Number " + std::to_string(value)); }
    void Whole(const AnimationEvent& event) { s_calls.push_back("Receiver.Whole " + event.stringParameter); }
};

class Special : public Receiver
{
public:
    void Own() { s_calls.push_back("Special.Own"); }
};

class Unrelated : public engine::Behaviour
{
};

ENGINE_REGISTER_ANIMATION_EVENT(Receiver, "EventsTest.Nothing", &Receiver::Nothing);
ENGINE_REGISTER_ANIMATION_EVENT(Receiver, "EventsTest.Number", &Receiver::Number);
ENGINE_REGISTER_ANIMATION_EVENT(Receiver, "EventsTest.Whole", &Receiver::Whole);
// The same name as Receiver's is accepted because the type differs. For a Special, this entry
// takes precedence over the inherited one.
ENGINE_REGISTER_ANIMATION_EVENT(Special, "EventsTest.Nothing", &Special::Own);

// Fills both the float and the string, so one event suits the different signatures: Number
// receives 1.5, and Whole reads "text" from the event itself.
AnimationEvent Named(std::string name)
{
    AnimationEvent event;
    event.functionName = std::move(name);
    event.floatParameter = 1.5f;
    event.stringParameter = "text";
    return event;
}

class AnimationEventsTest : public ::testing::Test
{
protected:
    void SetUp() override { s_calls.clear(); }
    engine::World m_world;
};

TEST_F(AnimationEventsTest, CallsEveryRegisteredComponentWithItsParameter)
{
    engine::GameObject* object = engine::GameObject::Create("Animated");
    object->AddComponent<Receiver>();
    object->AddComponent<Unrelated>();
    object->AddComponent<Receiver>();
    EXPECT_EQ(AnimationEvents::Send(*object, Named("EventsTest.Number")), 2);
    EXPECT_EQ(AnimationEvents::Send(*object, Named("EventsTest.Whole")), 2);
    // std::to_string prints a float with six decimals, so 1.5 becomes "1.500000". Unrelated has no
    // registered method and adds nothing to the counts.
    EXPECT_EQ(s_calls, (std::vector<std::string>{"Receiver.Number 1.500000", "Receiver.Number 1.500000",
                                                 "Receiver.Whole text", "Receiver.Whole text"}));
}

TEST_F(AnimationEventsTest, ADerivedTypeUsesItsOwnMethodOrInheritsTheBaseOne)
{
    engine::GameObject* object = engine::GameObject::Create("Animated");
    object->AddComponent<Special>();
    // Special has its own entry for Nothing, so Own runs in place of the base method. It has none
    // for Number, so the lookup falls back to Receiver's.
    AnimationEvents::Send(*object, Named("EventsTest.Nothing"));
    AnimationEvents::Send(*object, Named("EventsTest.Number"));
    EXPECT_EQ(s_calls, (std::vector<std::string>{"Special.Own", "Receiver.Number 1.500000"}));
}

TEST_F(AnimationEventsTest, UnknownNamesAndDisabledComponentsGetNothing)
{
    engine::GameObject* object = engine::GameObject::Create("Animated");
    object->AddComponent<Receiver>()->SetEnabled(false);
    EXPECT_EQ(AnimationEvents::Send(*object, Named("EventsTest.Nothing")), 0);
    EXPECT_EQ(AnimationEvents::Send(*object, Named("EventsTest.NoSuchMethod")), 0);
    EXPECT_FALSE(AnimationEvents::IsRegistered("EventsTest.NoSuchMethod"));
    EXPECT_TRUE(s_calls.empty());
}

TEST_F(AnimationEventsTest, TheSameNameTwiceForOneTypeIsRefused)
{
    engine::LogCapture log;
    // Receiver already holds this name from the registration at namespace scope, so the call
    // returns false and logs the reason.
    EXPECT_FALSE(AnimationEvents::Register<Receiver>("EventsTest.Nothing", &Receiver::Nothing));
    EXPECT_TRUE(log.Contains("already registered"));
}

TEST_F(AnimationEventsTest, AComponentDisabledByAnEarlierCallIsSkipped)
{
    class Disabler : public engine::Behaviour
    {
    public:
        void Go() { GetComponent<Receiver>()->SetEnabled(false); }
    };
    // Asserted, because without this entry Go would not run and the receiver would stay enabled.
    ASSERT_TRUE(AnimationEvents::Register<Disabler>("EventsTest.Nothing", &Disabler::Go));
    engine::GameObject* object = engine::GameObject::Create("Animated");
    // The order of adding matters: Disabler must be called before Receiver. The enabled state is
    // therefore looked at just before the call, not gathered up front, and the skipped component
    // is left out of the returned count.
    object->AddComponent<Disabler>();
    object->AddComponent<Receiver>();
    EXPECT_EQ(AnimationEvents::Send(*object, Named("EventsTest.Nothing")), 1);
    EXPECT_TRUE(s_calls.empty());
}

} // namespace
