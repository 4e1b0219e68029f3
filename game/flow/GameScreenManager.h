#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace VQUserInterface {
class Screen;
}

// Maps the game's screen identifiers to the resource paths of their
// templates and drives the screen stack with them.
class GameScreenManager
{
public:
    enum class ScreenID : int32_t
    {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
    };

    // Indexed by ScreenID.
    static const std::array<std::string, 6>& ScreenDir();
    static const std::string& ScreenDirOf(ScreenID screen);

    // Shows the screen on top, hiding the previous one. Null when the stack
    // could not create it.
    static VQUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    // Swaps the top screen for the new one.
    static VQUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();
};
