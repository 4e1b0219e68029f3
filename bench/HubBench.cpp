/*
 * Compares the cost of notifying 1 or 10 listeners through the global GameplayEvents hub and
 * through a plain Delegate and Event. Each benchmark registers the addresses of listeners held in
 * a vector, raises in the timed loop, then reads the listeners' totals so that the calls can't be
 * optimised away. The hub's slots are shared by the whole process, so those two benchmarks also
 * unregister their listeners; the other two use a local delegate or event.
 */
#include "engine/core/Delegate.h"
#include "game/GameplayEvents.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Listener
{
    void OnSlowMoStart(float timeScale) { m_sum += timeScale; }
    void OnGameStarted() { ++m_count; }
    void OnValue(int value) { m_sum += static_cast<float>(value); }
    float m_sum = 0.0f;
    int m_count = 0;
};

// Owns an event so the benchmark can raise it.
struct Owner
{
    // Listeners subscribe from outside, but raising goes through the owner type named in the first
    // template argument, hence the Raise method below.
    engine::Event<Owner, int> m_changed;
    void Raise(int value) const { m_changed.Raise(value); }
};

// A hub slot backed by a Delegate (open list).
void BM_HubSlowMoStart(benchmark::State& state)
{
    // Sized once and never grown: a reallocation would move the listeners and leave the hub with
    // stale addresses.
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners)
        GameplayEvents::SlowMoStart.Add(&l, &Listener::OnSlowMoStart);
    for (auto _ : state)
        GameplayEvents::SendSlowMoStart(0.2f);
    for (Listener& l : listeners)
    {
        // The hub outlives this function, which the library may run several times to choose an
        // iteration count. A listener left behind would be called after the vector is gone.
        GameplayEvents::SlowMoStart.Remove(&l, &Listener::OnSlowMoStart);
        benchmark::DoNotOptimize(l.m_sum);
    }
}
BENCHMARK(BM_HubSlowMoStart)->Arg(1)->Arg(10);

// A hub slot backed by an Event (raised only by the hub).
void BM_HubGameStarted(benchmark::State& state)
{
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners)
        GameplayEvents::GameStarted.Subscribe(&l, &Listener::OnGameStarted);
    for (auto _ : state)
        GameplayEvents::SendGameStartedEvent();
    // Unsubscribing takes the same object and method pair that was subscribed.
    for (Listener& l : listeners)
    {
        GameplayEvents::GameStarted.Unsubscribe(&l, &Listener::OnGameStarted);
        benchmark::DoNotOptimize(l.m_count);
    }
}
BENCHMARK(BM_HubGameStarted)->Arg(1)->Arg(10);

void BM_DelegateInvoke(benchmark::State& state)
{
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    // Declared after the listeners and so destroyed before them, which is why nothing has to be
    // removed at the end.
    engine::Delegate<int> changed;
    for (Listener& l : listeners)
        changed.Add(&l, &Listener::OnValue);
    // A changing argument keeps the compiler from treating each call as the same one.
    int value = 0;
    for (auto _ : state)
        changed.Invoke(++value);
    for (Listener& l : listeners)
        benchmark::DoNotOptimize(l.m_sum);
}
BENCHMARK(BM_DelegateInvoke)->Arg(1)->Arg(10);

void BM_EventRaise(benchmark::State& state)
{
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    Owner owner;
    for (Listener& l : listeners)
        owner.m_changed.Subscribe(&l, &Listener::OnValue);
    int value = 0;
    for (auto _ : state)
        owner.Raise(++value);
    for (Listener& l : listeners)
        benchmark::DoNotOptimize(l.m_sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10);

} // namespace
