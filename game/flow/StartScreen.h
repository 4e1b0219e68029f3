#pragma once

#include "engine/content/ContentFwd.h"
#include "template/scenes/Screen.h"

// The screen shown over the loaded stage before play.
class StartScreen : public VQUserInterface::Screen
{
public:
    // The start button.
    void StartGame();

    static void Reflect(engine::TypeBuilder<StartScreen>& type);
};
