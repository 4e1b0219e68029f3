/*
 * Breaks unit shapes and triangle lists into single line segments and sends them to DebugDraw.
 * Each method moves its points through the caller's matrix first, so size, place and rotation all
 * come from that matrix. No state is kept between calls.
 */
#include "tools/debug/DebugWire.h"

#include "engine/math/Mathf.h"
#include "engine/render/gl/DebugDraw.h"

#include <cmath>

namespace VQGameplay {

using engine::Vector3;

void DebugWire::Box(const engine::Matrix4x4& matrix, const engine::Color& color)
{
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 (binary 101) is
        // (0.5, -0.5, 0.5).
        const Vector3 local((i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f,
                            (i & 4) != 0 ? 0.5f : -0.5f);
        corners[i] = matrix.MultiplyPoint3x4(local);
    }
    // Corners that differ in one bit share an edge.
    for (int i = 0; i < 8; ++i)
    {
        for (int bit : {1, 2, 4})
        {
            // Drawing only from the end whose bit is clear gives each edge once: corner 0 starts
            // three edges, corner 7 none.
            if ((i & bit) == 0)
                engine::DebugDraw::DrawLine(corners[i], corners[i | bit], color);
        }
    }
}

void DebugWire::Sphere(const engine::Matrix4x4& matrix, const engine::Color& color)
{
    constexpr float RADIUS = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
    {
        Vector3 previous;
        // The end is included, so 25 points make 24 segments of 15 degrees and the last point
        // closes the circle.
        for (int i = 0; i <= CIRCLE_SEGMENTS; ++i)
        {
            const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / CIRCLE_SEGMENTS;
            const float a = engine::Mathf::Cos(angle) * RADIUS;
            const float b = engine::Mathf::Sin(angle) * RADIUS;
            const Vector3 local = axis == 0   ? Vector3(0.0f, a, b)
                                  : axis == 1 ? Vector3(a, 0.0f, b)
                                              : Vector3(a, b, 0.0f);
            const Vector3 point = matrix.MultiplyPoint3x4(local);
            // The first point has no predecessor to join.
            if (i > 0)
                engine::DebugDraw::DrawLine(previous, point, color);
            previous = point;
        }
    }
}

void DebugWire::Triangles(const std::vector<Vector3>& vertices, const std::vector<int32_t>& indices,
                          const engine::Matrix4x4& matrix, const engine::Color& color)
{
    const auto valid = [&](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < vertices.size();
    };
    // Adding to t, rather than subtracting from the unsigned size, keeps lists shorter than three
    // from wrapping. Leftover indices are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const int32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (!valid(corner[0]) || !valid(corner[1]) || !valid(corner[2]))
            continue;
        for (int e = 0; e < 3; ++e)
        {
            // The modulo closes the triangle with the edges 0-1, 1-2 and 2-0. An edge shared by
            // two triangles is drawn twice.
            engine::DebugDraw::DrawLine(
                matrix.MultiplyPoint3x4(vertices[static_cast<size_t>(corner[e])]),
                matrix.MultiplyPoint3x4(vertices[static_cast<size_t>(corner[(e + 1) % 3])]), color);
        }
    }
}

} // namespace VQGameplay
