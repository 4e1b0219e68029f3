/*
 * Mirrors the game manager's state during play. Health is read from the manager on each update
 * rather than sent with the hits, so a refill needs no call to this screen; the hit event only
 * starts the flash. The back button becomes Pause() or Resume() on the manager, which in turn
 * calls SetPausePanelShown() here.
 */
#include "game/flow/GameScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "services/core/CoreEvents.h"
#include "template/scenes/PopUpBase.h"

void GameScreen::OnEnable()
{
    m_subs.Add(GameplayEvents::RocketHitGiant, this, &GameScreen::OnRocketHitGiant);
    m_subs.Add(VQCore::Events::CoreEvents::SystemBackPressed, this, &GameScreen::OnSystemBackPressed);
    // Written on enable only, so a progress change while the screen stays enabled does not alter
    // the label.
    if (engine::Text* label = m_stageLabel.Get(); label != nullptr && LevelManager::Exist())
    {
        const LevelManager* levelManager = LevelManager::Instance();
        label->SetText(StageLabel(levelManager->ReturnCurrentlevel(), levelManager->ReturnCurrentStage()));
    }
    // Sets the marks at once instead of leaving them as they were until the first Update().
    ShowHealth();
}

void GameScreen::Update()
{
    ShowHealth();
}

void GameScreen::OnDisable()
{
    m_subs.Clear();
}

void GameScreen::OnRocketHitGiant()
{
    StartRoutine(FlashHitPanel());
}

void GameScreen::OnSystemBackPressed()
{
    // Without a game manager there is no play to pause.
    if (!GameManager::Exist())
        return;
    GameManager* manager = GameManager::Instance();
    // The resume closes the pause menu at once; another pop-up answers the
    // back button itself and is not a pause.
    if (manager->paused())
        manager->Resume();
    else if (!VQCore::UI::PopUpBase::IsTherePopupActive())
        manager->Pause();
}

void GameScreen::SetPausePanelShown(bool shown)
{
    if (engine::GameObject* panel = m_pausePanel.Get())
        panel->SetActive(shown);
}

std::string GameScreen::StageLabel(int level, int stage)
{
    return "Level " + std::to_string(level + 1) + " \u00B7 Stage " + std::to_string(stage + 1);
}

// Hits at 0.0 and 0.1 seconds start two flashes; the panel goes dark at 0.2, and the second flash
// finds it inactive at 0.3. The wait uses scaled time, so a pause in mid-flash keeps the panel up
// until play resumes.
engine::Routine GameScreen::FlashHitPanel()
{
    if (engine::Image* panel = m_rocketHitPanel.Get())
        panel->gameObject()->SetActive(true);
    co_await engine::Wait::Seconds(HIT_FLASH_SECONDS);
    // Fetched again because the panel may have gone during the wait.
    if (engine::Image* panel = m_rocketHitPanel.Get())
        panel->gameObject()->SetActive(false);
}

void GameScreen::ShowHealth()
{
    const GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
    const int maximum = manager != nullptr ? manager->maxGiantHealth() : 0;
    const int health = manager != nullptr ? manager->giantHealth() : 0;
    // This runs on each update, so SetActive() is called only when the wanted state differs from
    // the present one.
    if (engine::GameObject* bar = m_healthBar.Get(); bar != nullptr && bar->activeSelf() != (maximum > 0))
        bar->SetActive(maximum > 0);
    for (size_t i = 0; i < m_healthMarks.size(); ++i)
    {
        engine::Image* mark = m_healthMarks[i].Get();
        if (mark == nullptr)
            continue;
        // With a maximum of 3, health 1 and five marks, mark 0 is full, marks 1 and 2 are empty,
        // and marks 3 and 4 are hidden. A null mark still uses up its index.
        const int point = static_cast<int>(i);
        if (mark->gameObject()->activeSelf() != (point < maximum))
            mark->gameObject()->SetActive(point < maximum);
        mark->SetColor(point < health ? m_healthFullColor : m_healthEmptyColor);
    }
}

void GameScreen::Reflect(engine::TypeBuilder<GameScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
    type.Field("m_rocketHitPanel", &GameScreen::m_rocketHitPanel);
    type.Field("m_stageLabel", &GameScreen::m_stageLabel);
    type.Field("m_healthBar", &GameScreen::m_healthBar);
    type.Field("m_healthMarks", &GameScreen::m_healthMarks);
    type.Field("m_healthFullColor", &GameScreen::m_healthFullColor);
    type.Field("m_healthEmptyColor", &GameScreen::m_healthEmptyColor);
    type.Field("m_pausePanel", &GameScreen::m_pausePanel);
}

ENGINE_REGISTER_COMPONENT(GameScreen);
