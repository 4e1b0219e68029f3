#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace VQGameplay {

// Kept for scenes that reference it; it does nothing.
class CameraDebugPageCreator : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CameraDebugPageCreator>& type);
};

} // namespace VQGameplay
