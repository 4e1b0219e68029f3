/*
 * Plays one shared sound for button presses by watching the pointer and the event system's
 * selection, so a button needs no sound code of its own. Each frame runs through a chain of
 * checks, and any that fails ends the frame silently.
 */
#include "services/audio/AudioAutoButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "services/facade/GantryAudioAccess.h"

namespace VQAudio {

void AudioAutoButton::Reflect(engine::TypeBuilder<AudioAutoButton>& type)
{
    type.Base<engine::Behaviour>();
}

void AudioAutoButton::LateUpdate()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    if (audio == nullptr || !engine::Input::GetMouseButtonDown(0))
        return;
    AudioManager& manager = audio->GetAudioManager();
    const AudioSoundList* sounds = manager.FindAudioSoundList();
    // The list or its clip may be missing from content, so both are tested before the sound is
    // used below.
    if (!manager.SFXEnabled() || sounds == nullptr || sounds->AutoButton.audioClip == nullptr)
        return;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    // The null test must stay first, since the other two call into the object.
    if (selected == nullptr || selected->GetComponent<engine::Selectable>() == nullptr ||
        selected->CompareTag(DONT_TRIGGER_TAG))
        return;
    manager.PlayOneShot(sounds->AutoButton, AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
}

} // namespace VQAudio

ENGINE_REGISTER_COMPONENT(VQAudio::AudioAutoButton);
