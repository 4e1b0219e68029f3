#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// Keeps the system mouse cursor hidden, every frame (a window that regains
// focus may show it again).
class HideCursor : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<HideCursor>& type);

    void Update() override;
};

} // namespace VQGameplay
