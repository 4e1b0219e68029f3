#pragma once

#include "engine/content/ContentFwd.h"

#include <cstdint>
#include <string>

namespace engine {

// A moment on a clip that calls a method by name on the components of the
// animated object. `time` is in seconds from the start of the clip; the
// parameters are optional and reach methods that take one (AnimationEvents).
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;

    static void Reflect(TypeBuilder<AnimationEvent>& type);
};

} // namespace engine
