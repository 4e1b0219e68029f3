#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the current World. Scaled values follow timeScale;
// inside a fixed step, deltaTime is the fixed step.
class Time
{
public:
    // Longest frame the loop accepts, in unscaled seconds; longer frames
    // (a breakpoint, a stalled disk) are cut to this.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    static constexpr float MIN_TIME_SCALE = 0.0f;
    static constexpr float MAX_TIME_SCALE = 100.0f;
    // A fixed step below this would never let a frame finish.
    static constexpr float MIN_FIXED_DELTA_TIME = 1e-4f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static int64_t frameCount();
    static bool inFixedTimeStep();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeSinceLevelLoad();

    // Clamped to [MIN_TIME_SCALE, MAX_TIME_SCALE]; NaN is ignored.
    static void SetTimeScale(float scale);
    // Clamped to at least MIN_FIXED_DELTA_TIME; NaN is ignored.
    static void SetFixedDeltaTime(float step);
};

struct TimeState
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedTimeStep = false;
    float fixedAccumulator = 0.0f;
};

} // namespace engine
