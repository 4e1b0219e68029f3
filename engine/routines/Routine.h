#pragma once

#include "engine/routines/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

enum class WaitKind : uint8_t
{
    NONE,
    NEXT_FRAME,
    SECONDS,
    SECONDS_REALTIME,
    UNTIL,
    END_OF_FRAME,
};

// What a whole routine (root and nested children) is waiting for. Shared by
// every frame of one routine so the scheduler only ever looks at one record.
struct RoutineState
{
    WaitKind wait = WaitKind::NONE;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int64_t startFrame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<> current; // innermost frame to resume
    // Set when a frame hands over to another at once (a nested routine starts or ends): the
    // scheduler resumes `current` again in a loop, so long chains do not deepen the stack.
    bool handOver = false;
    bool done = false;
    std::exception_ptr error;
};

} // namespace detail

// A timed routine: a C++20 coroutine hosted by a Behaviour.
//
//     Routine Blink(Renderer* r) {
//         for (;;) { r->SetEnabled(!r->enabled()); co_await Wait::Seconds(0.5f); }
//     }
//     StartRoutine(Blink(renderer));
//
// Started routines run synchronously up to their first wait. `co_await` of
// another Routine runs it as a nested step and continues when it ends.
class Routine
{
public:
    struct promise_type
    {
        detail::RoutineState* state = nullptr; // the root's state
        detail::RoutineState ownState;         // used when this is the root
        std::coroutine_handle<> continuation;  // parent frame when nested
        std::exception_ptr nestedError;        // rethrown in the parent when nested

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                promise_type& p = self.promise();
                if (p.continuation)
                {
                    p.state->current = p.continuation;
                    p.state->handOver = true;
                    return;
                }
                p.state->done = true;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception()
        {
            if (continuation)
                nestedError = std::current_exception();
            else
                state->error = std::current_exception();
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }

    // Nested use: `co_await Child();`
    struct NestedAwaiter
    {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const noexcept { return !child; }
        template <typename Parent> void await_suspend(std::coroutine_handle<Parent> parent) noexcept
        {
            promise_type& c = child.promise();
            c.state = parent.promise().state;
            c.continuation = parent;
            c.state->current = child;
            c.state->handOver = true;
        }
        void await_resume() const
        {
            if (child && child.promise().nestedError)
                std::rethrow_exception(child.promise().nestedError);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{m_handle}; }

    std::coroutine_handle<promise_type> handle() const { return m_handle; }
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_handle, {}); }

private:
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

namespace Wait {

namespace detail_awaiter {
void Suspend(engine::detail::RoutineState& state, engine::detail::WaitKind kind, float duration,
             std::function<bool()> predicate);
}

template <engine::detail::WaitKind KIND> struct TimedAwaiter
{
    float duration = 0.0f;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h)
    {
        engine::detail::RoutineState& state = *h.promise().state;
        state.current = h;
        detail_awaiter::Suspend(state, KIND, duration, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Scaled game time: stretches in slow motion, never ends at time scale 0.
// Always yields at least one frame, zero included.
inline TimedAwaiter<engine::detail::WaitKind::SECONDS> Seconds(float seconds)
{
    return {seconds, {}};
}
// Unscaled real time; at least one frame.
inline TimedAwaiter<engine::detail::WaitKind::SECONDS_REALTIME> SecondsRealtime(float seconds)
{
    return {seconds, {}};
}
inline TimedAwaiter<engine::detail::WaitKind::NEXT_FRAME> NextFrame()
{
    return {};
}
// After this frame's rendering.
inline TimedAwaiter<engine::detail::WaitKind::END_OF_FRAME> EndOfFrame()
{
    return {};
}
// Polled once per frame from the next frame on.
inline TimedAwaiter<engine::detail::WaitKind::UNTIL> Until(std::function<bool()> predicate)
{
    return {0.0f, std::move(predicate)};
}
inline TimedAwaiter<engine::detail::WaitKind::UNTIL> While(std::function<bool()> predicate)
{
    return {0.0f, [p = std::move(predicate)] { return !p(); }};
}

} // namespace Wait

} // namespace engine
