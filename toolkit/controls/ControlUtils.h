#pragma once

#include "engine/math/Vector3.h"

namespace VQGameplay {

// Pointer positions in density-scaled units: pixels divided by the screen's
// width in inches, so a drag covers the same output on small and large
// screens. Both axes use the width, so the scaling is uniform.
class ControlUtils
{
public:
    ControlUtils() = delete;

    // Used when the platform reports no density.
    static constexpr float DEFAULT_DPI = 217.0f;

    // (pointer x / s_xScreenScaler, pointer y / s_yScreenScaler, pointer z);
    // configures on first use only.
    static engine::Vector3 GetScaledMousePos();

    // Reads the screen width and density into the scalers. GetScaledMousePos
    // does this once; call it again after a display change.
    static void Configure();

    static float xScreenScaler() { return s_xScreenScaler; }
    static float yScreenScaler() { return s_yScreenScaler; }
    static bool hasConfigured() { return s_hasConfigured; }

private:
    static inline float s_xScreenScaler = 1.0f;
    static inline float s_yScreenScaler = 1.0f;
    static inline bool s_hasConfigured = false;
};

} // namespace VQGameplay
