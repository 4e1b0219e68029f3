#include "game/flow/GameScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "game/GameplayEvents.h"

void GameScreen::OnEnable()
{
    GameplayEvents::RocketHitGiant.Add(this, &GameScreen::OnRocketHitGiant);
}

void GameScreen::OnDisable()
{
    GameplayEvents::RocketHitGiant.Remove(this, &GameScreen::OnRocketHitGiant);
}

void GameScreen::OnRocketHitGiant()
{
    StartRoutine(FlashHitPanel());
}

engine::Routine GameScreen::FlashHitPanel()
{
    if (engine::Image* panel = m_rocketHitPanel.Get())
        panel->gameObject()->SetActive(true);
    co_await engine::Wait::Seconds(HIT_FLASH_SECONDS);
    if (engine::Image* panel = m_rocketHitPanel.Get())
        panel->gameObject()->SetActive(false);
}

void GameScreen::Reflect(engine::TypeBuilder<GameScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
    type.Field("m_rocketHitPanel", &GameScreen::m_rocketHitPanel);
}

ENGINE_REGISTER_COMPONENT(GameScreen, "GameScreen");
