#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// Kept for scenes that reference it; it does nothing.
class CameraDebugPageCreator : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CameraDebugPageCreator>& type);
};

} // namespace VQGameplay
