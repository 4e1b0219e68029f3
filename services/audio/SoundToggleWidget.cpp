/*
 * Keeps an on object and an off object in step with the music setting. Start shows the stored
 * state, and a press reads the setting, writes both settings and shows the result.
 */
#include "services/audio/SoundToggleWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/MethodRegistry.h"
#include "services/facade/GantryAudioAccess.h"

namespace VQAudio {

void SoundToggleWidget::Reflect(engine::TypeBuilder<SoundToggleWidget>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_on", &SoundToggleWidget::m_on);
    type.Field("m_off", &SoundToggleWidget::m_off);
}

void SoundToggleWidget::Start()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    // Without an audio service the toggle shows as on, matching the settings' default.
    Show(audio == nullptr || audio->GetAudioManager().MusicEnabled());
}

void SoundToggleWidget::OnMusicTooglePressed()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    if (audio == nullptr)
        return;
    AudioManager& manager = audio->GetAudioManager();
    // Only the music setting is read: with music on and effects off, the first press turns both
    // off and the second turns both on.
    const bool on = !manager.MusicEnabled();
    manager.SetMusicEnabled(on);
    manager.SetSFXEnabled(on);
    Show(on);
}

// Doesn't refresh the display; the new objects are switched by the next Start or press.
void SoundToggleWidget::SetObjects(engine::GameObject* on, engine::GameObject* off)
{
    m_on = on;
    m_off = off;
}

void SoundToggleWidget::Show(bool on)
{
    if (engine::GameObject* object = m_on.Get())
        object->SetActive(on);
    if (engine::GameObject* object = m_off.Get())
        object->SetActive(!on);
}

} // namespace VQAudio

ENGINE_REGISTER_COMPONENT(VQAudio::SoundToggleWidget);
ENGINE_REGISTER_METHOD(VQAudio::SoundToggleWidget, OnMusicTooglePressed);
