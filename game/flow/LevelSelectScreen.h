#pragma once

#include "template/scenes/Screen.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// A level chooser; it has no behaviour of its own yet.
class LevelSelectScreen : public VQUserInterface::Screen
{
public:
    static void Reflect(engine::TypeBuilder<LevelSelectScreen>& type);
};
