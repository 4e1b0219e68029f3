#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// A marker that scenes carry; it has no behaviour of its own.
class SceneRootHierarchy : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<SceneRootHierarchy>& type);
};

} // namespace VQGameplay
