#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

// Marks an object that only helps in the scene editor: in play it
// deactivates its object as soon as it comes alive.
class HiddenOnPlay : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<HiddenOnPlay>& type);

    void Awake() override;
};
