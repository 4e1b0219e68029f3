/*
 * Turns the two choices after a lost stage into game-flow calls: one only swaps the screen, the
 * other goes through the game manager's full restart, and both lead to the start screen.
 */
#include "game/flow/GameOverScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreenManager.h"

void GameOverScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}

void GameOverScreen::Retry()
{
    GameManager::Instance()->Restart();
}

void GameOverScreen::Reflect(engine::TypeBuilder<GameOverScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
}

ENGINE_REGISTER_COMPONENT(GameOverScreen);
ENGINE_REGISTER_METHOD(GameOverScreen, ResetGame);
ENGINE_REGISTER_METHOD(GameOverScreen, Retry);
