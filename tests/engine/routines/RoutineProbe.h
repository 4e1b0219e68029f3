#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace routinetest {

// What routines did, as "text@frame" with the frame relative to a test's start frame.
using Trace = std::vector<std::string>;

// A host whose Update runs the actions queued for it, so a test can act from inside a frame the way
// game code does (routines started there resume from the next frame on).
class Host : public engine::Behaviour
{
public:
    void Update() override
    {
        ++m_updates;
        std::vector<std::function<void()>> due;
        due.swap(m_queued);
        for (auto& action : due)
            action();
    }

    std::vector<std::function<void()>> m_queued;
    int m_updates = 0;
};

inline Host* MakeHost(const std::string& name = "host", engine::Transform* parent = nullptr)
{
    return engine::GameObject::Create(name, parent)->AddComponent<Host>();
}

// Starts the routine from the host's next Update and steps that frame. Returns the frame it started in.
inline int64_t StartInNextFrame(engine::World& world, Host* host, engine::Routine routine, float dt,
                                engine::RoutineHandle* handle = nullptr)
{
    const int64_t frame = world.time().frameCount;
    auto owned = std::make_shared<engine::Routine>(std::move(routine));
    host->m_queued.push_back([host, owned, handle] {
        engine::RoutineHandle started = host->StartRoutine(std::move(*owned));
        if (handle != nullptr)
            *handle = started;
    });
    world.Step(dt);
    return frame;
}

// Appends "text@frame" relative to start.
inline void Note(Trace* trace, const std::string& text, int64_t start)
{
    trace->push_back(text + "@" + std::to_string(engine::Time::frameCount() - start));
}

// Counts the frames it resumes in, forever.
inline engine::Routine Ticker(int* ticks)
{
    for (;;)
    {
        co_await engine::Wait::NextFrame();
        ++*ticks;
    }
}

} // namespace routinetest
