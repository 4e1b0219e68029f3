#pragma once

#include "engine/content/ContentFwd.h"
#include "template/scenes/Screen.h"

// A level chooser; it has no behaviour of its own yet.
class LevelSelectScreen : public VQUserInterface::Screen
{
public:
    static void Reflect(engine::TypeBuilder<LevelSelectScreen>& type);
};
