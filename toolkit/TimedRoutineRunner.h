#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "services/MonoSingleton.h"

namespace VQGameplay {

// The shared host of routines started by code without a behaviour of its
// own. A scene singleton: Instance() makes one on first use, and it outlives
// scene loads.
class TimedRoutineRunner : public MonoSingleton<TimedRoutineRunner>
{
public:
    // Starts the routine here (it runs up to its first wait at once).
    engine::RoutineHandle Run(engine::Routine routine);
    // Ends it without its finished call; nothing for ended or empty handles.
    void Stop(const engine::RoutineHandle& handle);
};

} // namespace VQGameplay
