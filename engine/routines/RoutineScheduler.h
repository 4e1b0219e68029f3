#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

// Identifies a started routine. Safe to keep after the routine ended.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    bool valid() const { return m_id != 0; }
    // True while the routine has not ended or been stopped.
    bool IsRunning() const;
    uint64_t id() const { return m_id; }
    bool operator==(const RoutineHandle& other) const { return m_id == other.m_id; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
};

// Runs the routines of one World. Waits resume in the routines phase of the
// frame (after Update); end-of-frame waits after rendering.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(class World& world);
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* host, Routine routine);
    // Ends silently; no-op for ended or unknown handles. A routine may stop
    // itself: its frame is released once it suspends.
    void Stop(const RoutineHandle& handle);
    void StopAll(Behaviour* host);
    void StopAllNow();
    bool IsRunning(uint64_t id) const;
    size_t runningCount() const { return m_live; }

    void Resume(float scaledDeltaTime, float unscaledDeltaTime, int64_t frame);
    void ResumeEndOfFrame(int64_t frame);

private:
    struct Entry
    {
        uint64_t id = 0;
        Ref<Behaviour> host;
        Behaviour* hostRaw = nullptr;
        std::coroutine_handle<Routine::promise_type> root;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void Drive(Entry& entry);
    void Finish(Entry& entry);
    void ReportError(Entry& entry);
    void Compact();

    World& m_world;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<Entry*> m_snapshot;
    uint64_t m_nextId = 0;
    size_t m_live = 0;
    int m_iterating = 0;
};

} // namespace engine
