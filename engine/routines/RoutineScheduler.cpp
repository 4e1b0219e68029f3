/*
 * Hosts coroutines as entries and steers them from wait to wait. Start takes over a coroutine and
 * drives it to its first wait; awaiters record that wait in the root's RoutineState through
 * Suspend, and Resume and ResumeEndOfFrame read it to decide what to drive next. Ended, stopped
 * and failed routines go through Finish, which destroys the frame. While m_iterating is above
 * zero, finished entries stay allocated, so the raw pointers in m_snapshot remain usable until
 * Compact.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace Wait::detail_awaiter {

void Suspend(engine::detail::RoutineState& state, engine::detail::WaitKind kind, float duration,
             std::function<bool()> predicate)
{
    state.wait = kind;
    state.duration = duration;
    state.elapsed = 0.0f;
    state.predicate = std::move(predicate);
    World* world = World::TryCurrent();
    // Stamping the frame makes Resume skip a wait begun in that same frame: one begun in frame 10
    // is first checked in frame 11.
    state.startFrame = world ? world->time().frameCount : 0;
}

} // namespace Wait::detail_awaiter

bool RoutineHandle::IsRunning() const
{
    World* world = World::TryCurrent();
    return m_id != 0 && world != nullptr && world->routines().IsRunning(m_id);
}

RoutineScheduler::RoutineScheduler(World& world) : m_world(world) {}

RoutineScheduler::~RoutineScheduler()
{
    StopAllNow();
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine)
{
    if (!routine.valid())
        return {};
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    // Ids start at 1, since 0 marks a handle without a routine.
    entry.id = ++m_nextId;
    entry.host = host;
    entry.hostRaw = host;
    entry.root = routine.Release();
    auto& promise = entry.root.promise();
    promise.state = &promise.ownState;
    promise.ownState.current = entry.root;
    m_entries.push_back(std::move(owned));
    ++m_live;
    if (host != nullptr)
        ++host->m_routineCount;

    // Drive can finish the entry and Compact can then free it, so the id is copied first.
    const uint64_t id = entry.id;
    Drive(entry);
    return RoutineHandle(id);
}

void RoutineScheduler::Drive(Entry& entry)
{
    detail::RoutineState& state = entry.root.promise().ownState;
    state.wait = detail::WaitKind::NONE;
    state.predicate = nullptr;
    entry.running = true;
    do
    {
        // A nested co_await or the end of a child sets handOver and switches current, so parent,
        // child and parent again run in turn from this loop.
        state.handOver = false;
        state.current.resume();
    } while (state.handOver && !entry.stopRequested);
    entry.running = false;
    if (state.error)
        ReportError(entry);
    else if (state.done || entry.stopRequested)
    {
        Finish(entry);
    }
}

void RoutineScheduler::ReportError(Entry& entry)
{
    detail::RoutineState& state = entry.root.promise().ownState;
    try
    {
        std::rethrow_exception(state.error);
    } catch (const std::exception& e)
    {
        Log::Error(std::string("A routine stopped with an error: ") + e.what(), entry.host.Get());
    } catch (...)
    {
        Log::Error("A routine stopped with an error", entry.host.Get());
    }
    state.error = nullptr;
    Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry)
{
    if (entry.finished)
        return;
    if (entry.running)
    {
        // A coroutine cannot be destroyed while it executes, so a routine that stops itself is
        // only marked here; Drive finishes it once it suspends.
        entry.stopRequested = true;
        return;
    }
    // Marked before the frame is destroyed: destructors of its locals may call Stop again, which
    // then returns early.
    entry.finished = true;
    --m_live;
    if (Behaviour* host = entry.host.Get())
        --host->m_routineCount;
    auto root = std::exchange(entry.root, {});
    if (root)
        root.destroy();
    if (m_iterating == 0)
        Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    if (!handle.valid())
        return;
    for (auto& entry : m_entries)
    {
        if (entry->id == handle.id())
        {
            Finish(*entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* host)
{
    // Holds Compact back, as Finish would otherwise erase entries and shift the indices of this
    // loop.
    ++m_iterating;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        Entry& entry = *m_entries[i];
        if (entry.hostRaw == host && !entry.finished)
            Finish(entry);
    }
    --m_iterating;
    if (m_iterating == 0)
        Compact();
}

void RoutineScheduler::StopAllNow()
{
    ++m_iterating;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        Entry& entry = *m_entries[i];
        entry.running = false;
        Finish(entry);
    }
    --m_iterating;
    Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const
{
    for (const auto& entry : m_entries)
    {
        if (entry->id == id)
            return !entry->finished && !entry->stopRequested;
    }
    return false;
}

void RoutineScheduler::Resume(float scaledDeltaTime, float unscaledDeltaTime, int64_t frame)
{
    m_snapshot.clear();
    // The pointers are copied because a driven routine may start others and grow m_entries; those
    // new ones wait for a later pass.
    for (auto& entry : m_entries)
        m_snapshot.push_back(entry.get());
    ++m_iterating;
    for (Entry* entry : m_snapshot)
    {
        if (entry->finished)
            continue;
        if (!entry->host)
        {
            Finish(*entry);
            continue;
        }
        detail::RoutineState& state = entry->root.promise().ownState;
        if (state.startFrame == frame)
            continue;
        bool ready = false;
        switch (state.wait)
        {
        case detail::WaitKind::NONE:
        case detail::WaitKind::NEXT_FRAME:
            ready = true;
            break;
        case detail::WaitKind::SECONDS:
            state.elapsed += scaledDeltaTime;
            // Seconds(0.05) with steps of 0.02 reaches 0.06 and resumes on the third counted
            // frame.
            ready = state.elapsed >= state.duration;
            break;
        case detail::WaitKind::SECONDS_REALTIME:
            state.elapsed += unscaledDeltaTime;
            ready = state.elapsed >= state.duration;
            break;
        case detail::WaitKind::UNTIL:
            try
            {
                ready = !state.predicate || state.predicate();
            } catch (...)
            {
                // A throwing predicate ends its own routine with a logged error, and the pass goes
                // on with the others.
                state.error = std::current_exception();
                ReportError(*entry);
                continue;
            }
            break;
        case detail::WaitKind::END_OF_FRAME:
            break;
        }
        if (ready && !entry->finished)
            Drive(*entry);
    }
    --m_iterating;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame)
{
    m_snapshot.clear();
    for (auto& entry : m_entries)
    {
        // Collected before anything is driven, so a routine that waits for the end of the frame
        // again runs once per call.
        if (!entry->finished && entry->root.promise().ownState.wait == detail::WaitKind::END_OF_FRAME)
            m_snapshot.push_back(entry.get());
    }
    if (m_snapshot.empty())
        return;
    ++m_iterating;
    for (Entry* entry : m_snapshot)
    {
        if (!entry->finished && entry->host)
            Drive(*entry);
        else if (!entry->finished)
            Finish(*entry);
    }
    --m_iterating;
    Compact();
}

void RoutineScheduler::Compact()
{
    if (m_iterating != 0)
        return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->finished; }),
        m_entries.end());
}

} // namespace engine
