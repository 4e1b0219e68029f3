/*
 * Forwards routines to the engine's StartRoutine and StopRoutine, handing each new routine over by
 * move.
 */
#include "toolkit/TimedRoutineRunner.h"

namespace VQGameplay {

engine::RoutineHandle TimedRoutineRunner::Run(engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

void TimedRoutineRunner::Stop(const engine::RoutineHandle& handle)
{
    StopRoutine(handle);
}

} // namespace VQGameplay
