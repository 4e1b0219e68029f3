#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQAudio {

// A click for every press of a selectable UI control: once a frame, after every update, when
// effects are on, the sound list has an AutoButton sound and the primary pointer went down this
// frame on a selectable that is not tagged "DontTriggerAutoButtonSound".
class AudioAutoButton : public engine::Behaviour
{
public:
    static constexpr const char* DONT_TRIGGER_TAG = "DontTriggerAutoButtonSound";

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<AudioAutoButton>& type);
};

} // namespace VQAudio
