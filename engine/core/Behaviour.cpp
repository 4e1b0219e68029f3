/*
 * Starts and stops routines for a component by passing them to the current world's scheduler, with
 * the component as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    // The null test comes first because a component without an object has no active state to ask
    // for.
    if (m_gameObject == nullptr || !m_gameObject->activeInHierarchy() || isDestroyRequested())
    {
        Log::Warning("A routine cannot start on an inactive object", this);
        return {};
    }
    return World::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle)
{
    if (World* world = World::TryCurrent())
        world->routines().Stop(handle);
}

void Behaviour::StopAllRoutines()
{
    // Skips the world lookup when no routine is counted.
    if (m_routineCount == 0)
        return;
    if (World* world = World::TryCurrent())
        world->routines().StopAll(this);
}

} // namespace engine
