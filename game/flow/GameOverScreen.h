#pragma once

#include "engine/content/ContentFwd.h"
#include "template/scenes/Screen.h"

// Shown when the player loses a stage.
class GameOverScreen : public VQUserInterface::Screen
{
public:
    // Back to the start screen; the loaded stage and the progress stay.
    void ResetGame();
    // The stage again from its start: it is unloaded and loaded fresh behind
    // the start screen (a half-played stage cannot be played on).
    void Retry();

    static void Reflect(engine::TypeBuilder<GameOverScreen>& type);
};
