/*
 * Turns a screen identifier into a template path and hands it to the shared ScreenManager; the
 * only data held here is the constant path table. Pushing and replacing log only when a screen
 * came back.
 */
#include "game/flow/GameScreenManager.h"

#include "engine/core/Log.h"
#include "template/scenes/ScreenManager.h"

const std::array<std::string, 6>& GameScreenManager::ScreenDir()
{
    // The order must follow the ScreenID values: GAME_OVER is 4 and picks the fifth entry. A new
    // identifier needs an entry at its own index.
    static const std::array<std::string, 6> s_screenDir = {
        "NONE",
        "Prefabs/Screens/Screen-StartScreen",
        "Prefabs/Screens/Screen-GameScreen",
        "Prefabs/Screens/Screen-LevelComplete",
        "Prefabs/Screens/Screen-GameOver",
        "Prefabs/Screens/Screen-LevelSelect",
    };
    return s_screenDir;
}

const std::string& GameScreenManager::ScreenDirOf(ScreenID screen)
{
    // The unsigned cast turns a negative value into a huge index, so one comparison sends bad
    // values at either end to the first entry.
    const auto index = static_cast<size_t>(screen);
    return index < ScreenDir().size() ? ScreenDir()[index] : ScreenDir()[0];
}

VQUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind)
{
    const std::string& path = ScreenDirOf(screen);
    VQUserInterface::Screen* shown =
        VQUserInterface::ScreenManager::Instance()->PushScreen(path, pushBehind, true);
    if (shown != nullptr)
        engine::Log::Info("Screen pushed: " + path);
    return shown;
}

VQUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind)
{
    const std::string& path = ScreenDirOf(screen);
    VQUserInterface::Screen* shown =
        VQUserInterface::ScreenManager::Instance()->ReplaceScreen(path, pushBehind);
    if (shown != nullptr)
        engine::Log::Info("Screen replaced by: " + path);
    return shown;
}

void GameScreenManager::PopScreen()
{
    VQUserInterface::ScreenManager::Instance()->PopScreen();
}
