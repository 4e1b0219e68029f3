#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace VQGameplay {

// A navigation mesh as triangles: three indices per triangle and one area
// index (0 to 31) per triangle.
struct NavMeshTriangulation
{
    std::vector<engine::Vector3> vertices;
    std::vector<int32_t> indices;
    std::vector<int32_t> areas;
};

} // namespace VQGameplay
