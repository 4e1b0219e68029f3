#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "template/scenes/Screen.h"

#include <cstdint>

namespace engine {
class Text;
} // namespace engine

namespace VQGameplay {
class VideoEarningsButtons;
}

// Shown when a stage is cleared: offers the stage reward, then completes the
// stage and restarts with the next one.
class LevelCompleteScreen : public VQUserInterface::Screen
{
public:
    void Start() override;

    // The reward buttons' handler (collect, double and triple alike): credits
    // m_rewardAmount to the bank, then ResetGame(), then saves, so neither the
    // coins nor the progress depend on a clean exit. Only the first press
    // counts: a second one while the screen closes pays and advances nothing.
    void OnRewardButtonClicked();
    // Completes the stage (progress advances) and restarts, which loads the
    // new current stage behind the start screen. Once per screen.
    void ResetGame();

    // m_baseEarnings times the current level number counted from 1, times the
    // "Reward" upgrade; set on the screen's first frame.
    int64_t rewardAmount() const { return m_rewardAmount; }
    engine::Text* rewardText() const { return m_rewardText.Get(); }
    VQGameplay::VideoEarningsButtons* videoEarningsButtons() const { return m_videoEarningsButtons.Get(); }

    static void Reflect(engine::TypeBuilder<LevelCompleteScreen>& type);

private:
    void CreditReward();

    // Reward per level number.
    int64_t m_baseEarnings = 100;
    // Shows the reward as "+100"; optional.
    engine::Ref<engine::Text> m_rewardText;
    // The collect / double / triple buttons; only collect is offered.
    engine::Ref<VQGameplay::VideoEarningsButtons> m_videoEarningsButtons;
    int64_t m_rewardAmount = 0;
    // A reward was chosen or the stage completed: the screen is on its way out.
    bool m_closing = false;
};
