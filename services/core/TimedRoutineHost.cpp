#include "services/core/TimedRoutineHost.h"

namespace VQCore {

engine::Routine TimedRoutineHost::Delay(float delay, Action action)
{
    co_await engine::Wait::Seconds(delay);
    if (action)
    {
        action();
    }
}

engine::Routine TimedRoutineHost::Repeat(float delay, float repeatRate, int repetitions, Action action)
{
    co_await engine::Wait::Seconds(delay);
    // A count at or below 0 never reaches 0 by counting down; it is left alone so it cannot wrap.
    int remaining = repetitions;
    for (;;)
    {
        if (action)
        {
            action();
        }
        if (remaining > 0)
        {
            --remaining;
        }
        co_await engine::Wait::Seconds(repeatRate);
        if (repetitions > 0 && remaining == 0)
        {
            co_return;
        }
    }
}

} // namespace VQCore
