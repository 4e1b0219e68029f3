/*
 * Checks the delivery rules of the gameplay events: order, duplicates, changes during a raise,
 * exceptions and payloads. Receivers are small local structs that write what they hear into a log
 * or into their own fields. The events are shared by the whole process and hold subscriptions to
 * objects on a test's stack. The tests therefore remove their receivers before they end, as a
 * later raise would otherwise call into a dead object.
 */
#include "game/GameplayEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the order in which receivers ran.
struct Recorder
{
    // Not owned; several receivers can share one log, which is what makes their relative order
    // visible.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnBasic() { log->push_back(name); }
    void OnFloat(float value) { log->push_back(name + ":" + std::to_string(value)); }
};

// Keeps the last tag received and works out sawRocket afresh on each hit, so a later hit with
// another tag turns it back to false.
struct TagReceiver
{
    std::string tag;
    bool sawRocket = false;
    void OnHit(Grondal::Gameplay::ThrowableObject*, std::string objectType)
    {
        tag = objectType;
        sawRocket = objectType == "Rocket";
    }
};

TEST(GameplayEvents, SendWithoutSubscribersDoesNothing)
{
    // The test has meaning only if no earlier test left a subscriber behind. The null arguments
    // below are never looked at, as nobody is listening.
    ASSERT_TRUE(GameplayEvents::SlowMoStart.empty());
    GameplayEvents::SendSlowMoStart(0.2f);
    GameplayEvents::SendCameraIdle();
    GameplayEvents::SendPrepareRPG();
    GameplayEvents::SendFireRocket(nullptr, nullptr);
    GameplayEvents::SendNewProgressRewardable(nullptr);
}

TEST(GameplayEvents, PayloadReachesSubscriberUnchanged)
{
    std::vector<std::string> log;
    Recorder controller{&log, "controller"};
    GameplayEvents::SlowMoStart.Add(&controller, &Recorder::OnFloat);
    GameplayEvents::SendSlowMoStart(0.2f);
    GameplayEvents::SlowMoStart.Remove(&controller, &Recorder::OnFloat);
    // The expected text is built with the same to_string call as the receiver uses, so the
    // comparison does not depend on how the float is printed.
    EXPECT_EQ(log, (std::vector<std::string>{"controller:" + std::to_string(0.2f)}));
}

TEST(GameplayEvents, DoubleSubscriptionRunsTwiceAndOneUnsubscribeLeavesOne)
{
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    GameplayEvents::CameraMove.Subscribe(&a, &Recorder::OnBasic);
    GameplayEvents::CameraMove.Subscribe(&a, &Recorder::OnBasic);
    GameplayEvents::SendCameraMove();
    EXPECT_EQ(log.size(), 2u);

    // One call takes away one subscription, not all those of the same object and method. The count
    // goes from 2 to 1 here and to 0 below.
    GameplayEvents::CameraMove.Unsubscribe(&a, &Recorder::OnBasic);
    log.clear();
    GameplayEvents::SendCameraMove();
    EXPECT_EQ(log.size(), 1u);

    GameplayEvents::CameraMove.Unsubscribe(&a, &Recorder::OnBasic);
    GameplayEvents::CameraMove.Unsubscribe(&a, &Recorder::OnBasic); // none left: no effect
    EXPECT_TRUE(GameplayEvents::CameraMove.empty());
}

TEST(GameplayEvents, UnsubscribeRemovesTheMostRecentMatch)
{
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    // a, b, a: removing a takes the last one, leaving a, b.
    GameplayEvents::Explode.Add(&a, &Recorder::OnBasic);
    GameplayEvents::Explode.Add(&b, &Recorder::OnBasic);
    GameplayEvents::Explode.Add(&a, &Recorder::OnBasic);
    GameplayEvents::Explode.Remove(&a, &Recorder::OnBasic);
    GameplayEvents::SendExplode();
    // Removing the first match instead would leave b, a, and the log would show it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    GameplayEvents::Explode.Remove(&a, &Recorder::OnBasic);
    GameplayEvents::Explode.Remove(&b, &Recorder::OnBasic);
}

// Subscribes and unsubscribes others from inside a raise.
struct Mutator
{
    Recorder* late = nullptr;
    Recorder* victim = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnBasic()
    {
        log->push_back("mutator");
        // This runs while ReadyToThrow is being raised, so both calls change the very list being
        // delivered.
        GameplayEvents::ReadyToThrow.Subscribe(late, &Recorder::OnBasic);
        GameplayEvents::ReadyToThrow.Unsubscribe(victim, &Recorder::OnBasic);
    }
};

TEST(GameplayEvents, SubscriptionChangesDuringARaiseApplyFromTheNextRaise)
{
    std::vector<std::string> log;
    Recorder late{&log, "late"};
    Recorder victim{&log, "victim"};
    Mutator mutator{&late, &victim, &log};
    GameplayEvents::ReadyToThrow.Subscribe(&mutator, &Mutator::OnBasic);
    GameplayEvents::ReadyToThrow.Subscribe(&victim, &Recorder::OnBasic);

    GameplayEvents::SendReadyToThrow();
    // The raise works on the subscribers it began with: victim still runs although mutator has
    // just removed it, and late does not run although it has just been added.
    EXPECT_EQ(log, (std::vector<std::string>{"mutator", "victim"}));

    // With mutator gone, the second raise shows the changed list alone and does not subscribe late
    // a second time.
    GameplayEvents::ReadyToThrow.Unsubscribe(&mutator, &Mutator::OnBasic);
    log.clear();
    GameplayEvents::SendReadyToThrow();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    GameplayEvents::ReadyToThrow.Unsubscribe(&late, &Recorder::OnBasic);
    EXPECT_TRUE(GameplayEvents::ReadyToThrow.empty());
}

struct Thrower
{
    void OnBasic() { throw std::runtime_error("handler failed"); }
};

// The exception passes through the Send call to its caller, and subscribers after the failing one
// are not reached. Both stay subscribed, so they are removed by hand.
TEST(GameplayEvents, AFailingHandlerStopsTheRestOfThatRaiseAndReachesTheSender)
{
    std::vector<std::string> log;
    Thrower thrower;
    Recorder after{&log, "after"};
    GameplayEvents::RocketBlocked.Add(&thrower, &Thrower::OnBasic);
    GameplayEvents::RocketBlocked.Add(&after, &Recorder::OnBasic);
    EXPECT_THROW(GameplayEvents::SendRocketBlocked(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    GameplayEvents::RocketBlocked.Remove(&thrower, &Thrower::OnBasic);
    GameplayEvents::RocketBlocked.Remove(&after, &Recorder::OnBasic);
}

TEST(GameplayEvents, HitTargetPassesTheTagTextUnchanged)
{
    TagReceiver receiver;
    GameplayEvents::ThrowObjectHitTarget.Add(&receiver, &TagReceiver::OnHit);
    GameplayEvents::SendThrowObjectHitTarget(nullptr, "Rocket");
    EXPECT_TRUE(receiver.sawRocket);
    // A tag other than Rocket must arrive letter for letter, without being corrected or mapped to
    // a known one.
    GameplayEvents::SendThrowObjectHitTarget(nullptr, "ThrowableObjeect");
    EXPECT_EQ(receiver.tag, "ThrowableObjeect");
    EXPECT_FALSE(receiver.sawRocket);
    GameplayEvents::ThrowObjectHitTarget.Remove(&receiver, &TagReceiver::OnHit);
}

TEST(GameplayEvents, TargetObtainedCarriesThePoint)
{
    struct Receiver
    {
        engine::Vector3 point;
        void On(engine::Vector3 p) { point = p; }
    } receiver;
    GameplayEvents::TargetObtained.Add(&receiver, &Receiver::On);
    GameplayEvents::SendTargetObtained(engine::Vector3(1.0f, 2.0f, 3.0f));
    GameplayEvents::TargetObtained.Remove(&receiver, &Receiver::On);
    EXPECT_EQ(receiver.point.x, 1.0f);
    EXPECT_EQ(receiver.point.y, 2.0f);
    EXPECT_EQ(receiver.point.z, 3.0f);
}

} // namespace
