#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "template/scenes/Screen.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The in-play screen. A rocket that reaches the giant flashes the hit panel.
// It names the stage ("Level 1 · Stage 2", counted from 1 for the player),
// shows the giant's health as marks that empty on hits (hidden when hits
// never end the game) and turns the back button (Escape) into the pause:
// with no pop-up open it pauses, and while paused it resumes.
class GameScreen : public VQUserInterface::Screen
{
public:
    // How long the hit panel shows, in scaled seconds.
    static constexpr float HIT_FLASH_SECONDS = 0.2f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Each hit runs its own flash; the first flash to end hides the panel.
    void OnRocketHitGiant();
    void OnSystemBackPressed();
    // Covers play while the game is paused; the game manager shows and hides it.
    void SetPausePanelShown(bool shown);

    // "Level N · Stage M" for a level and stage counted from 0.
    static std::string StageLabel(int level, int stage);

    engine::Image* rocketHitPanel() const { return m_rocketHitPanel.Get(); }
    engine::Text* stageLabel() const { return m_stageLabel.Get(); }
    const std::vector<engine::Ref<engine::Image>>& healthMarks() const { return m_healthMarks; }
    engine::GameObject* pausePanel() const { return m_pausePanel.Get(); }

    static void Reflect(engine::TypeBuilder<GameScreen>& type);

private:
    engine::Routine FlashHitPanel();
    void ShowHealth();

    // Inactive while not flashing.
    engine::Ref<engine::Image> m_rocketHitPanel;
    engine::Ref<engine::Text> m_stageLabel;
    // The row holding the marks; hidden when the giant has no health to lose.
    engine::Ref<engine::GameObject> m_healthBar;
    // One per point of health, first to last; marks past the giant's health are hidden.
    std::vector<engine::Ref<engine::Image>> m_healthMarks;
    engine::Color m_healthFullColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color m_healthEmptyColor = engine::Color(1.0f, 1.0f, 1.0f, 0.25f);
    // Inactive unless paused.
    engine::Ref<engine::GameObject> m_pausePanel;
    engine::Subscriptions m_subs;
};
