#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

// A marker that scenes carry; it has no behaviour of its own.
class ProjectSceneRoot : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<ProjectSceneRoot>& type);
};
