#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

// A marker for desktop builds; it removes itself from its object at its start
// step and has no other effect.
class DesktopApp : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<DesktopApp>& type);

    void Start() override;
};
