#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "template/scenes/Screen.h"

namespace engine {
class Image;
template <typename T> class TypeBuilder;
} // namespace engine

// The in-play screen. A rocket that reaches the giant flashes the hit panel.
class GameScreen : public VQUserInterface::Screen
{
public:
    // How long the hit panel shows, in scaled seconds.
    static constexpr float HIT_FLASH_SECONDS = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    // Each hit runs its own flash; the first flash to end hides the panel.
    void OnRocketHitGiant();

    engine::Image* rocketHitPanel() const { return m_rocketHitPanel.Get(); }

    static void Reflect(engine::TypeBuilder<GameScreen>& type);

private:
    engine::Routine FlashHitPanel();

    // Inactive while not flashing.
    engine::Ref<engine::Image> m_rocketHitPanel;
};
