#pragma once

#include "engine/core/Ref.h"
#include "template/scenes/PopUpBase.h"

namespace engine {
class GameObject;
}

namespace VQUserInterface {

// The settings pop-up: sound effects and (on devices that have them) haptics toggles.
class PopUpSettings : public VQCore::UI::PopUpBase
{
public:
    static constexpr const char* PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";

    void Start() override;

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    // Closes with sound and then plays the negative sound once more, so it starts twice.
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed();

    static void Reflect(engine::TypeBuilder<PopUpSettings>& type);

private:
    static void ShowToggle(VQCore::UIAnimator* toggle, bool on, bool slide);

    engine::Ref<VQCore::UIAnimator> m_soundToggle;
    engine::Ref<engine::GameObject> m_hapticToggleGroup;
    engine::Ref<VQCore::UIAnimator> m_hapticToggle;
    engine::Ref<engine::GameObject> m_feedbackButton;
    engine::Ref<engine::GameObject> m_privacyPolicyButton;
};

} // namespace VQUserInterface
