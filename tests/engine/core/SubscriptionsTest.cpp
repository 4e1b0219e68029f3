#include "engine/core/Subscriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

struct Listener
{
    void OnValue(int value) { calls.push_back("value " + std::to_string(value)); }
    void OnPing() { calls.push_back("ping"); }
    Calls calls;
};

// Only the owner raises an Event; the test plays the owner.
struct Station
{
    Event<Station, int> changed;
    void Raise(int value) const { changed.Raise(value); }
};

TEST(SubscriptionsTest, AddSubscribesAndClearUnsubscribesEverySlot)
{
    Delegate<int> values;
    Delegate<> pings;
    Station station;
    Listener listener;
    Subscriptions subs;

    subs.Add(values, &listener, &Listener::OnValue);
    subs.Add(pings, &listener, &Listener::OnPing);
    subs.Add(station.changed, &listener, &Listener::OnValue);
    EXPECT_EQ(subs.size(), 3u);
    values(1);
    pings();
    station.Raise(2);
    EXPECT_EQ(listener.calls, (Calls{"value 1", "ping", "value 2"}));

    subs.Clear();
    EXPECT_TRUE(subs.empty());
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(pings.empty());
    EXPECT_TRUE(station.changed.empty());
    values(3);
    station.Raise(4);
    EXPECT_EQ(listener.calls.size(), 3u);
}

// Clearing takes out this list's subscriptions only: the same receiver and
// method subscribed by someone else stay, and a second Clear does nothing.
TEST(SubscriptionsTest, ClearLeavesOtherSubscriptionsOfTheSamePair)
{
    Delegate<int> values;
    Listener listener;
    values.Add(&listener, &Listener::OnValue);
    Subscriptions subs;
    subs.Add(values, &listener, &Listener::OnValue);
    EXPECT_EQ(values.size(), 2u);

    subs.Clear();
    subs.Clear();
    EXPECT_EQ(values.size(), 1u);
    values(5);
    EXPECT_EQ(listener.calls, (Calls{"value 5"}));
}

TEST(SubscriptionsTest, DestructionClears)
{
    Delegate<int> values;
    Station station;
    Listener listener;
    {
        Subscriptions subs;
        subs.Add(values, &listener, &Listener::OnValue);
        subs.Add(station.changed, &listener, &Listener::OnValue);
    }
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(station.changed.empty());
}

// A list can be filled again after Clear, as a component's is on every enable.
TEST(SubscriptionsTest, SubscribesAgainAfterClear)
{
    Delegate<> pings;
    Listener listener;
    Subscriptions subs;
    for (int enable = 0; enable < 3; ++enable)
    {
        subs.Add(pings, &listener, &Listener::OnPing);
        pings();
        subs.Clear();
        pings();
    }
    EXPECT_EQ(listener.calls, (Calls{"ping", "ping", "ping"}));
    EXPECT_TRUE(pings.empty());
}

} // namespace
