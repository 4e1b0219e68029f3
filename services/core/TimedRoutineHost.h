#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "services/MonoSingleton.h"

#include <functional>

namespace VQCore {

// The scene singleton that hosts the service layer's timed calls (Tarvo::Invoke and friends). It
// is created on first use and kept across scene loads.
class TimedRoutineHost : public MonoSingleton<TimedRoutineHost>
{
public:
    using Action = std::function<void()>;

    // Waits delay seconds of scaled time (at least one frame), then calls action.
    static engine::Routine Delay(float delay, Action action);
    // Waits delay, then: call, count down, wait repeatRate, and ends when the count reaches exactly
    // 0 after a wait. repetitions of 0 or below repeat until stopped. Scaled time.
    static engine::Routine Repeat(float delay, float repeatRate, int repetitions, Action action);
};

} // namespace VQCore
