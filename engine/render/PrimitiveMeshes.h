#pragma once

#include "engine/content/FieldTraits.h"

#include <memory>
#include <string_view>

namespace engine {

class Mesh;

// The built-in shapes, unit-sized and centred on the origin:
//   CUBE      1 x 1 x 1
//   SPHERE    diameter 1
//   CAPSULE   height 2 along y, radius 0.5
//   CYLINDER  height 2 along y, diameter 1
//   PLANE     10 x 10 on XZ, facing +y (10 x 10 cells)
//   QUAD      1 x 1 on XY, facing -z (towards a camera looking along +z)
enum class PrimitiveType
{
    NONE,
    CUBE,
    SPHERE,
    CAPSULE,
    CYLINDER,
    PLANE,
    QUAD,
};

template <> struct EnumNames<PrimitiveType>
{
    static bool TryParse(std::string_view name, PrimitiveType& value);
};

class PrimitiveMeshes
{
public:
    // One shared mesh per type for the whole process, built on first use
    // (null for NONE). Editing it edits every object that shows it: take
    // MeshFilter::mesh() for a private copy.
    static const std::shared_ptr<Mesh>& Get(PrimitiveType type);
    // A fresh mesh of that type (null for NONE).
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

} // namespace engine
