#pragma once

#include "template/scenes/Screen.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Shown when the player loses a stage.
class GameOverScreen : public VQUserInterface::Screen
{
public:
    // Back to the start screen; the loaded stage and the progress stay.
    void ResetGame();

    static void Reflect(engine::TypeBuilder<GameOverScreen>& type);
};
