#pragma once

#include "template/scenes/Screen.h"

#include <cstdint>

namespace engine {
template <typename T> class TypeBuilder;
}

// Shown when a stage is cleared: offers the stage reward, then completes the
// stage and restarts with the next one.
class LevelCompleteScreen : public VQUserInterface::Screen
{
public:
    void Start() override;

    // Completes the stage (progress advances) and restarts, which loads the
    // new current stage behind the start screen.
    void ResetGame();

    // m_baseEarnings times the current level number counted from 1; set on
    // the screen's first frame.
    int64_t rewardAmount() const { return m_rewardAmount; }

    static void Reflect(engine::TypeBuilder<LevelCompleteScreen>& type);

private:
    // Reward per level number.
    int64_t m_baseEarnings = 100;
    int64_t m_rewardAmount = 0;
};
