#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace VQGameplay {

// A marker that scenes carry; it has no behaviour of its own.
class SceneRootHierarchy : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<SceneRootHierarchy>& type);
};

} // namespace VQGameplay
