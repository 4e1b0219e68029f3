#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// Immediate debug lines: drawn by the window renderer in the frame they are
// added, or for `seconds` of unscaled time. Without a renderer (headless)
// they cost a vector entry until the next frame.
class DebugDraw
{
public:
    struct Line
    {
        Vector3 from;
        Vector3 to;
        Color color;
        int64_t frame = 0;
        float expiresAt = 0.0f;
    };

    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white(),
                         float seconds = 0.0f);
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white(),
                        float seconds = 0.0f);
    // The lines to draw now; expired ones are dropped first.
    static const std::vector<Line>& Live();
    static void Clear();

private:
    static void Prune();
    static inline std::vector<Line> s_lines;
};

} // namespace engine
