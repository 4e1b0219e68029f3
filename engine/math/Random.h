#pragma once

#include "engine/math/Rng.h"

namespace engine {

// The game-wide random source: one Rng behind static calls. It starts from Rng::DEFAULT_SEED, so an
// unseeded run is reproducible too; the app reseeds it from --seed. Main thread only.
class Random
{
public:
    Random() = delete;

    static Rng& Global();

    // Restarts the global sequence; InitState(s) then gives the same values as Rng(s).
    static void InitState(int seed) { Global().Seed(static_cast<std::uint64_t>(seed)); }

    // Uniform in [0, 1], both ends included.
    static float value() { return Global().Value01Inclusive(); }
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max) { return Global().Range(min, max); }
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max) { return Global().Range(min, max); }
    static Vector3 insideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 onUnitSphere() { return Global().OnUnitSphere(); }
    static Vector2 insideUnitCircle() { return Global().InsideUnitCircle(); }
    // Uniform over all rotations.
    static Quaternion rotation() { return Global().Rotation(); }
};

} // namespace engine
