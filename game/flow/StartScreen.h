#pragma once

#include "template/scenes/Screen.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// The screen shown over the loaded stage before play.
class StartScreen : public VQUserInterface::Screen
{
public:
    // The start button.
    void StartGame();

    static void Reflect(engine::TypeBuilder<StartScreen>& type);
};
