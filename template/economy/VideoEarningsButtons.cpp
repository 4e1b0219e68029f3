/*
 * Runs one round of a reward screen. Config arms it with an amount and a callback, a press handler
 * turns its button into a ButtonTypePressed, and OnButtonPressed hands that to the callback. The
 * m_pressed latch ties the two halves together: the first press sets it and only Config clears it,
 * so a reused screen must be configured again before it can pay. Button parts are looked up at
 * each use, and a part that is not there is skipped.
 */
#include "template/economy/VideoEarningsButtons.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "services/UIAnimator.h"
#include "template/common/SoundList.h"

namespace VQGameplay {

namespace {

// The pointer has to stay valid across the wait; Config passes its own m_collectButton, which
// lives as long as the component.
engine::Routine ShowNextFrame(const VideoEarningsButtons::ButtonConfig* button)
{
    co_await engine::Wait::SecondsRealtime(0.0f);
    button->SetActive(true);
}

} // namespace

void VideoEarningsButtons::ButtonConfig::SetActive(bool active) const
{
    if (engine::GameObject* visual = m_visual.Get())
        visual->SetActive(active);
}

void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& name) const
{
    if (VQCore::UIAnimator* anim = m_anim.Get())
        anim->Play(name);
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text) const
{
    if (engine::Text* label = m_text.Get())
        label->SetText(text);
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) const
{
    if (engine::Button* button = m_button.Get())
        button->SetInteractable(interactable);
}

void VideoEarningsButtons::Config(std::int64_t amount, ButtonCallback onButtonClicked)
{
    m_amount = amount;
    m_onButtonClicked = std::move(onButtonClicked);
    m_pressed = false;
    m_doubleButton.SetActive(false);
    m_tripleButton.SetActive(false);
    m_collectButton.SetActive(false);
    // Ends a wait left over from an earlier Config, so that two calls in quick succession leave
    // one routine to show the button.
    StopRoutine(m_collectDelay);
    m_collectDelay = StartRoutine(ShowNextFrame(&m_collectButton));
}

void VideoEarningsButtons::OnCollectPressed()
{
    OnButtonPressed(ButtonTypePressed::COLLECT);
}

void VideoEarningsButtons::OnDoublePressed()
{
    OnButtonPressed(ButtonTypePressed::DOUBLE);
}

void VideoEarningsButtons::OnTriplePressed()
{
    OnButtonPressed(ButtonTypePressed::TRIPLE);
}

void VideoEarningsButtons::OnButtonPressed(ButtonTypePressed type)
{
    // A second tap while the screen closes must not pay again.
    if (m_pressed)
        return;
    // Set before the callback runs, so a press raised from inside the callback is already ignored.
    m_pressed = true;
    // With no callback the press still uses up the round and plays its sound.
    if (m_onButtonClicked)
        m_onButtonClicked(type);
    SoundList::Play(&VQAudio::AudioSoundList::ButtonPositive);
    // Recorded after the callback, which learns the choice from its argument; while it runs,
    // rewardPressed() still returns the earlier value, COLLECT at first.
    m_rewardPressed = type;
}

void VideoEarningsButtons::ButtonConfig::Reflect(engine::TypeBuilder<ButtonConfig>& type)
{
    type.Field("m_anim", &ButtonConfig::m_anim);
    type.Field("m_text", &ButtonConfig::m_text);
    type.Field("m_button", &ButtonConfig::m_button);
    type.Field("m_visual", &ButtonConfig::m_visual);
}

void VideoEarningsButtons::Reflect(engine::TypeBuilder<VideoEarningsButtons>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_doubleButton", &VideoEarningsButtons::m_doubleButton);
    type.Field("m_tripleButton", &VideoEarningsButtons::m_tripleButton);
    type.Field("m_collectButton", &VideoEarningsButtons::m_collectButton);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::VideoEarningsButtons::ButtonConfig);
ENGINE_REGISTER_COMPONENT(VQGameplay::VideoEarningsButtons);
// Registration makes the press handlers reachable by name, so renaming one also changes the name
// that content has to use.
ENGINE_REGISTER_METHOD(VQGameplay::VideoEarningsButtons, OnCollectPressed);
ENGINE_REGISTER_METHOD(VQGameplay::VideoEarningsButtons, OnDoublePressed);
ENGINE_REGISTER_METHOD(VQGameplay::VideoEarningsButtons, OnTriplePressed);
