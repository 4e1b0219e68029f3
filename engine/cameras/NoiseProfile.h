#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// One layer of camera noise, per axis (record "engine::NoiseOctave").
struct NoiseOctave
{
    // Peak offset: world units for position, degrees for rotation.
    Vector3 amplitude;
    // Hz at a frequency gain of 1; 0 holds that axis still.
    Vector3 frequency;

    static void Reflect(TypeBuilder<NoiseOctave>& type);
};

// The shape of a camera's noise (record "engine::NoiseProfile"): octaves
// summed per channel. Position noise moves along the camera's own axes,
// rotation noise turns about them (Euler degrees, applied z, x, y).
struct NoiseProfile
{
    std::vector<NoiseOctave> position;
    std::vector<NoiseOctave> rotation;

    static void Reflect(TypeBuilder<NoiseProfile>& type);
};

} // namespace engine
