#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// A marker that scenes carry; it has no behaviour of its own.
class ProjectSceneRoot : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<ProjectSceneRoot>& type);
};
