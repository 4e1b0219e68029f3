#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

// The level-complete moment of a capture scene, raised from the scene (a
// button or an animation event) and heard by the capture components.
class CPICompletedEvent : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CPICompletedEvent>& type);

    static engine::Delegate<>& CPILevelComplete() { return s_levelComplete; }
    static void SendLevelCompleteEvent() { s_levelComplete.Invoke(); }
    // The same, for scene-bound calls.
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }

private:
    static inline engine::Delegate<> s_levelComplete;
};
