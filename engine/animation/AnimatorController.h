#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The states an Animator can play, as a data asset (content type
// "engine::AnimatorController"):
//
//   {"asset": "engine::AnimatorController", "fields": {
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                 "tracks": [{"path": "Hand", "property": "localRotation",
//                             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}],
//                 "events": [{"time": 0.5, "function": "ThrowObject"}]}]}}
//
// States are looked up by exact name; one layer. Shared read-only by every
// animator that uses it.
class AnimatorController : public ScriptableObject
{
public:
    const std::vector<AnimationClip>& states() const { return m_states; }
    // Index of the state, or -1.
    int FindState(std::string_view name) const;
    // The state entered when an animator starts: `defaultState`, or the
    // first state when that is empty; -1 without states.
    int defaultStateIndex() const;

    // Checks the states (unique names, lengths, keys in time order, events
    // within their state, a known default); a broken controller is a
    // ContentError whose location is the JSON path of the problem.
    void OnEnable() override;

    // For controllers built in code: replaces the states and checks them.
    void SetStates(std::vector<AnimationClip> states, std::string defaultState = {});

    static void Reflect(TypeBuilder<AnimatorController>& type);

private:
    std::vector<AnimationClip> m_states;
    std::string m_defaultState;
};

} // namespace engine
