/*
 * Keeps the settings pop-up's toggles in step with the audio and haptics services, which hold the
 * actual on/off state; the pop-up stores no copy. Start reads both services and poses the toggles
 * without movement, then each press handler reads the current value, writes back its opposite,
 * slides the toggle to match and asks for a feedback sound. Either service may be null, and each
 * use tests for that first.
 */
#include "template/scenes/PopUpSettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/MethodRegistry.h"
#include "services/UIAnimator.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/facade/Tarvo.h"
#include "template/common/SoundList.h"

namespace VQUserInterface {

namespace {

using VQGameplay::SoundList;

// With no audio service this answers false, so the sound toggle is drawn as off.
bool SoundEffectsEnabled()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    return audio != nullptr && audio->GetAudioManager().SFXEnabled();
}

void PlayFeedback(bool positive)
{
    SoundList::Play(positive ? &VQAudio::AudioSoundList::ButtonPositive
                             : &VQAudio::AudioSoundList::ButtonNegative);
}

} // namespace

void PopUpSettings::Start()
{
    // Passing false for slide picks the On or Off pose, so opening the pop-up shows the stored
    // state without a sliding animation.
    ShowToggle(m_soundToggle.Get(), SoundEffectsEnabled(), false);
    Gantry::HapticsAccess* haptics = Gantry::Haptics();
    const bool hapticsSupported = haptics != nullptr && haptics->GetSupported();
    if (engine::GameObject* group = m_hapticToggleGroup.Get())
        group->SetActive(hapticsSupported);
    // hapticsSupported is true only when haptics is non-null, so the pointer needs no second test
    // here.
    if (hapticsSupported)
        ShowToggle(m_hapticToggle.Get(), haptics->GetEnabled(), false);
    if (engine::GameObject* feedback = m_feedbackButton.Get())
        feedback->SetActive(false);
    if (engine::GameObject* privacy = m_privacyPolicyButton.Get())
        privacy->SetActive(false);
    PlayFeedback(true);
}

void PopUpSettings::ShowToggle(VQCore::UIAnimator* toggle, bool on, bool slide)
{
    // An unassigned or destroyed toggle is skipped, so callers can pass Get() straight in and
    // their setting still changes.
    if (toggle == nullptr)
        return;
    if (slide)
        toggle->Play(on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    else
        toggle->Play(on ? ANIM_ON : ANIM_OFF);
}

void PopUpSettings::OnSoundTogglePressed()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    if (audio == nullptr)
        return;
    VQAudio::AudioManager& manager = audio->GetAudioManager();
    const bool enabled = !manager.SFXEnabled();
    // The setting is written before the sound is requested, so ButtonPositive is asked for when
    // effects are already on, and ButtonNegative when they are already off.
    manager.SetSFXEnabled(enabled);
    ShowToggle(m_soundToggle.Get(), enabled, true);
    PlayFeedback(enabled);
}

void PopUpSettings::OnHapticTogglePressed()
{
    Gantry::HapticsAccess* haptics = Gantry::Haptics();
    if (haptics == nullptr)
        return;
    const bool enabled = !haptics->GetEnabled();
    haptics->SetEnabled(enabled);
    ShowToggle(m_hapticToggle.Get(), enabled, true);
    // The feedback for this switch is a button sound too, chosen by the new state.
    PlayFeedback(enabled);
}

void PopUpSettings::OnClosePressed()
{
    Close(true);
    PlayFeedback(false);
}

void PopUpSettings::OnEmailPressed()
{
    // In airplane mode the info pop-up comes with the negative sound, and the early return keeps
    // the positive one from following it.
    if (Tarvo::IsInAirplaneMode())
    {
        Tarvo::ShowPopUpInfo({});
        PlayFeedback(false);
        return;
    }
    PlayFeedback(true);
}

void PopUpSettings::OnPrivacyPolicyPressed() {}

void PopUpSettings::Reflect(engine::TypeBuilder<PopUpSettings>& type)
{
    type.Base<VQCore::UI::PopUpBase>();
    type.Field("m_soundToggle", &PopUpSettings::m_soundToggle);
    type.Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup);
    type.Field("m_hapticToggle", &PopUpSettings::m_hapticToggle);
    type.Field("m_feedbackButton", &PopUpSettings::m_feedbackButton);
    type.Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton);
}

} // namespace VQUserInterface

ENGINE_REGISTER_COMPONENT(VQUserInterface::PopUpSettings);
ENGINE_REGISTER_METHOD(VQUserInterface::PopUpSettings, OnSoundTogglePressed);
ENGINE_REGISTER_METHOD(VQUserInterface::PopUpSettings, OnHapticTogglePressed);
ENGINE_REGISTER_METHOD(VQUserInterface::PopUpSettings, OnClosePressed);
ENGINE_REGISTER_METHOD(VQUserInterface::PopUpSettings, OnEmailPressed);
ENGINE_REGISTER_METHOD(VQUserInterface::PopUpSettings, OnPrivacyPolicyPressed);
