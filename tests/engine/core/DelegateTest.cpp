/*
 * Checks Delegate, a list of callables raised in the order they were added, and Event, which wraps
 * the same behaviour but lets only its owner raise. Listeners write to a shared Calls list, so a
 * test can compare both the order and the arguments of a raise. A listener is found again by
 * receiver and method, by function, or by an owner address for callables that cannot be compared.
 * A raise works on the listeners present when it began, whatever they change meanwhile.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

struct Listener
{
    // Keeps only a pointer to the list, which must therefore outlive the listener.
    explicit Listener(Calls* calls, std::string name) : m_calls(calls), m_name(std::move(name)) {}
    void OnValue(int value) { m_calls->push_back(m_name + ".OnValue " + std::to_string(value)); }
    void OnOther(int value) { m_calls->push_back(m_name + ".OnOther " + std::to_string(value)); }
    Calls* m_calls = nullptr;
    std::string m_name;
};

// Changes the delegate it listens to while it is being raised.
struct Meddler
{
    void AddOther(int) { m_target->Add(m_other, &Listener::OnValue); }
    void RemoveOther(int) { m_target->Remove(m_other, &Listener::OnValue); }
    // The tests fill these two by brace initialisation, so their order matters: first the
    // delegate, then the listener.
    Delegate<int>* m_target = nullptr;
    Listener* m_other = nullptr;
};

struct Thrower
{
    void OnValue(int) { throw std::runtime_error("listener failed"); }
};

// A free function has no receiver to carry a log, so it writes here. The list outlives a single
// test, and each test that reads it must clear it first.
Calls s_freeCalls;
void FreeListener(int value)
{
    s_freeCalls.push_back("free " + std::to_string(value));
}

// Owns an event; only it can raise.
class Publisher
{
public:
    Event<Publisher, int> changed;
    // Compiles because Publisher is the owner named in the event's type.
    void Publish(int value) const { changed.Raise(value); }
};

// The test has to depend on a template parameter: an inaccessible Raise then makes the expression
// false, where in ordinary code it would be a compile error.
template <typename E> constexpr bool CAN_RAISE_FROM_OUTSIDE = requires(const E& e)
{
    e.Raise(1);
};

} // namespace

static_assert(!CAN_RAISE_FROM_OUTSIDE<Event<Publisher, int>>, "only the owner may raise an event");

TEST(Delegate, RaisesEveryListenerInTheOrderTheyWereAddedAndTwiceWhenAddedTwice)
{
    Calls calls;
    Listener a(&calls, "a");
    Listener b(&calls, "b");
    Delegate<int> d;
    EXPECT_TRUE(d.empty());
    d.Add(&a, &Listener::OnValue);
    d.Add(&b, &Listener::OnValue);
    d.Add(&a, &Listener::OnValue);
    EXPECT_EQ(d.size(), 3u);
    d.Invoke(4);
    EXPECT_EQ(calls, (Calls{"a.OnValue 4", "b.OnValue 4", "a.OnValue 4"}));
}

TEST(Delegate, RemoveTakesTheMostRecentMatchOfReceiverAndMethod)
{
    Calls calls;
    Listener a(&calls, "a");
    Listener b(&calls, "b");
    Delegate<int> d;
    d.Add(&a, &Listener::OnValue);
    d.Add(&b, &Listener::OnValue);
    d.Add(&a, &Listener::OnOther);
    d.Add(&a, &Listener::OnValue);

    // The list is a.OnValue, b.OnValue, a.OnOther, a.OnValue, and the last entry goes. Had the
    // first one gone, b would be called before a below.
    EXPECT_TRUE(d.Remove(&a, &Listener::OnValue));
    d.Invoke(1);
    EXPECT_EQ(calls, (Calls{"a.OnValue 1", "b.OnValue 1", "a.OnOther 1"}));

    // Same method, other receiver; same receiver, other method: no match.
    Listener c(&calls, "c");
    EXPECT_FALSE(d.Remove(&c, &Listener::OnValue));
    EXPECT_TRUE(d.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(d.Remove(&a, &Listener::OnValue));
    EXPECT_TRUE(d.Remove(&a, &Listener::OnOther));
    calls.clear();
    d.Invoke(2);
    EXPECT_EQ(calls, (Calls{"b.OnValue 2"}));
    // Removing from an empty delegate just reports false.
    EXPECT_FALSE(Delegate<int>().Remove(&a, &Listener::OnValue));
}

TEST(Delegate, FreeFunctionsAndOwnedCallablesCanBeRemovedAgain)
{
    s_freeCalls.clear();
    Delegate<int> d;
    int owner = 0;
    int sum = 0;
    d.Add(&FreeListener);
    // Two lambdas cannot be compared, so the address of owner serves as their key; its value is
    // never used.
    d.Add(&owner, [&](int v) { sum += v; });
    d.Add(&owner, [&](int v) { sum += 10 * v; });
    d.Invoke(2);
    EXPECT_EQ(s_freeCalls, (Calls{"free 2"}));
    // 2 from the first lambda and 10 * 2 from the second.
    EXPECT_EQ(sum, 22);

    // One call takes out both lambdas and leaves the free function, which has another key.
    d.RemoveAll(&owner);
    EXPECT_TRUE(d.Remove(&FreeListener));
    EXPECT_FALSE(d.Remove(&FreeListener));
    d.Invoke(3);
    EXPECT_EQ(sum, 22);
    EXPECT_TRUE(d.empty());
}

TEST(Delegate, ChangesMadeDuringARaiseApplyFromTheNextRaise)
{
    Calls calls;
    Listener a(&calls, "a");
    Delegate<int> d;
    Meddler adder{&d, &a};
    d.Add(&adder, &Meddler::AddOther);
    d.Invoke(1);
    EXPECT_TRUE(calls.empty());
    // The adder adds a once more during this raise, but that second entry also has to wait, so a
    // is called once.
    d.Invoke(2);
    EXPECT_EQ(calls, (Calls{"a.OnValue 2"}));

    Delegate<int> e;
    Meddler remover{&e, &a};
    // The remover comes first, so a is already off the list when its turn comes in the raise of 3,
    // and it is called all the same.
    e.Add(&remover, &Meddler::RemoveOther);
    e.Add(&a, &Listener::OnValue);
    calls.clear();
    e.Invoke(3);
    EXPECT_EQ(calls, (Calls{"a.OnValue 3"}));
    calls.clear();
    e.Invoke(4);
    EXPECT_TRUE(calls.empty());

    // Clearing during a raise does not cut it short either.
    Delegate<int> f;
    int cleared = 0;
    // This lambda clears the list that holds it. The raise must keep its callables alive by
    // itself, or the next lambda could not run.
    f.Add(&cleared, [&](int) { f.Clear(); });
    f.Add(&cleared, [&](int) { ++cleared; });
    f.Invoke(5);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(f.empty());
}

TEST(Delegate, ThrowingListenerStopsTheRestOfThatRaiseAndPropagates)
{
    Calls calls;
    Listener before(&calls, "before");
    Listener after(&calls, "after");
    Thrower thrower;
    Delegate<int> d;
    d.Add(&before, &Listener::OnValue);
    d.Add(&thrower, &Thrower::OnValue);
    d.Add(&after, &Listener::OnValue);
    EXPECT_THROW(d.Invoke(1), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"before.OnValue 1"}));
    // The exception costs the delegate no listener; all three are there for the next raise.
    EXPECT_EQ(d.size(), 3u);
}

TEST(Delegate, CopyKeepsItsOwnListeners)
{
    Calls calls;
    Listener a(&calls, "a");
    Delegate<int> d;
    d.Add(&a, &Listener::OnValue);
    Delegate<int> copy = d;
    d.Clear();
    // The call operator raises just as Invoke does.
    copy(6);
    EXPECT_EQ(calls, (Calls{"a.OnValue 6"}));
    EXPECT_TRUE(d.empty());
}

TEST(Event, OnlyItsOwnerRaisesItAndOthersSubscribeAndUnsubscribe)
{
    Calls calls;
    Listener a(&calls, "a");
    Listener b(&calls, "b");
    Publisher publisher;
    publisher.changed.Subscribe(&a, &Listener::OnValue);
    publisher.changed.Subscribe(&b, &Listener::OnValue);
    publisher.changed.Subscribe(&a, &Listener::OnValue);
    EXPECT_EQ(publisher.changed.size(), 3u);
    publisher.Publish(1);
    EXPECT_EQ(calls, (Calls{"a.OnValue 1", "b.OnValue 1", "a.OnValue 1"}));

    publisher.changed.Unsubscribe(&a, &Listener::OnValue);
    // b is subscribed with OnValue, not OnOther, so this matches nothing and changes nothing.
    publisher.changed.Unsubscribe(&b, &Listener::OnOther);
    calls.clear();
    publisher.Publish(2);
    EXPECT_EQ(calls, (Calls{"a.OnValue 2", "b.OnValue 2"}));

    s_freeCalls.clear();
    publisher.changed.Subscribe(&FreeListener);
    publisher.changed.Unsubscribe(&a, &Listener::OnValue);
    publisher.changed.Unsubscribe(&b, &Listener::OnValue);
    calls.clear();
    publisher.Publish(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(s_freeCalls, (Calls{"free 3"}));
    publisher.changed.Unsubscribe(&FreeListener);
    EXPECT_TRUE(publisher.changed.empty());
}
