#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

// The completion screen of a capture scene; its continue button reloads the
// scene for the next take.
class CPILevelCompleteScreen : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CPILevelCompleteScreen>& type);

    // Reloads the active scene by its name.
    void PressedContinue();
};
