#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace VQGameplay {

// Wireframe shapes as the renderer's immediate debug lines, for this frame.
class DebugWire
{
public:
    // Segments of each circle of a sphere.
    static constexpr int CIRCLE_SEGMENTS = 24;

    // The 12 edges of the unit cube (corners at ±0.5) under `matrix`.
    static void Box(const engine::Matrix4x4& matrix, const engine::Color& color);
    // The three axis circles of the sphere of diameter 1 under `matrix`.
    static void Sphere(const engine::Matrix4x4& matrix, const engine::Color& color);
    // Every edge of the triangles (three indices each; indices that name no
    // vertex are skipped) under `matrix`.
    static void Triangles(const std::vector<engine::Vector3>& vertices, const std::vector<int32_t>& indices,
                          const engine::Matrix4x4& matrix, const engine::Color& color);
};

} // namespace VQGameplay
