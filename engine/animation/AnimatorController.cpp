/*
 * Holds a list of named clips and finds them by a linear search. OnEnable is the gate between raw
 * data and playback: it checks the states, sorts their events and throws on the first problem, and
 * SetStates runs the same gate for states built in code. Animators keep pointers into the list, so
 * it must not be replaced while one is playing from it.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
    {
        if (m_states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::defaultStateIndex() const
{
    if (m_states.empty())
        return -1;
    return m_defaultState.empty() ? 0 : FindState(m_defaultState);
}

void AnimatorController::OnEnable()
{
    // An asset does not know its file here, so these errors carry the JSON
    // path only.
    for (size_t i = 0; i < m_states.size(); ++i)
    {
        const std::string statePath = "/fields/states/" + std::to_string(i);
        std::string where;
        const std::string problem = m_states[i].Check(where);
        if (!problem.empty())
            throw ContentError({}, statePath + where, problem);
        // Comparing only with earlier states reports a clash at the later one: for Idle, Run, Idle
        // the error points at /fields/states/2/name and mentions /fields/states/0.
        for (size_t j = 0; j < i; ++j)
        {
            if (m_states[j].name == m_states[i].name)
            {
                throw ContentError({}, statePath + "/name",
                                   "two states are named \"" + m_states[i].name + "\" (also /fields/states/" +
                                       std::to_string(j) + ")");
            }
        }
        // ClipPlayer::CrossEvents fires events in stored order, so time order depends on this
        // sort.
        m_states[i].SortEvents();
    }
    // An empty default is valid, since defaultStateIndex then takes the first state.
    if (!m_defaultState.empty() && FindState(m_defaultState) < 0)
        throw ContentError({}, "/fields/defaultState", "no state is named \"" + m_defaultState + "\"");
}

void AnimatorController::SetStates(std::vector<AnimationClip> states, std::string defaultState)
{
    m_states = std::move(states);
    m_defaultState = std::move(defaultState);
    OnEnable();
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type)
{
    type.Base<ScriptableObject>();
    type.Field("defaultState", &AnimatorController::m_defaultState);
    type.Field("states", &AnimatorController::m_states);
}

} // namespace engine

ENGINE_REGISTER_ASSET(engine::AnimatorController);
