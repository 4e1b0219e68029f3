#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace VQCore {
class UIAnimator;
}

namespace VQGameplay {

// The reward buttons of a reward screen: collect, and the rewarded-video double and triple (hidden:
// no video is offered). One configuration pays once: only the first press reaches the callback.
class VideoEarningsButtons : public engine::Behaviour
{
public:
    enum class ButtonTypePressed
    {
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
    };

    using ButtonCallback = std::function<void(ButtonTypePressed)>;

    // One button: its animator, optional label, button and the object shown or hidden.
    struct ButtonConfig
    {
        engine::Ref<VQCore::UIAnimator> m_anim;
        engine::Ref<engine::Text> m_text;
        engine::Ref<engine::Button> m_button;
        engine::Ref<engine::GameObject> m_visual;

        void SetActive(bool active) const;
        void PlayAnimation(const std::string& name) const;
        void SetButtonText(const std::string& text) const;
        void SetButtonInteractable(bool interactable) const;

        static void Reflect(engine::TypeBuilder<ButtonConfig>& type);
    };

    // Stores the reward and the callback, hides the video buttons, and shows the collect button
    // on the next frame.
    void Config(std::int64_t amount, ButtonCallback onButtonClicked);

    void OnCollectPressed();
    void OnDoublePressed();
    void OnTriplePressed();

    std::int64_t amount() const { return m_amount; }
    ButtonTypePressed rewardPressed() const { return m_rewardPressed; }
    bool wasPressed() const { return m_pressed; }

    ButtonConfig& collectButton() { return m_collectButton; }
    ButtonConfig& doubleButton() { return m_doubleButton; }
    ButtonConfig& tripleButton() { return m_tripleButton; }

    static void Reflect(engine::TypeBuilder<VideoEarningsButtons>& type);

private:
    void OnButtonPressed(ButtonTypePressed type);

    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;
    ButtonConfig m_collectButton;
    std::int64_t m_amount = 0;
    ButtonCallback m_onButtonClicked;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;
    engine::RoutineHandle m_collectDelay;
    bool m_pressed = false;
};

} // namespace VQGameplay
