/*
 * Passes the start button's press on to the game manager, and registers the screen and its
 * StartGame method by name.
 */
#include "game/flow/StartScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "game/flow/GameManager.h"

void StartScreen::StartGame()
{
    GameManager::Instance()->StartGame();
}

void StartScreen::Reflect(engine::TypeBuilder<StartScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
}

ENGINE_REGISTER_COMPONENT(StartScreen);
ENGINE_REGISTER_METHOD(StartScreen, StartGame);
