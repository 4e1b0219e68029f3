#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on the same object, submesh i with
// material i. Submeshes without a material are not drawn; materials beyond
// the submesh count are ignored.
class MeshRenderer : public Renderer
{
public:
    MeshRenderer();
    ~MeshRenderer() override;

    // The mesh's box in world space (around the eight transformed corners of
    // its local box); an empty box at the object's position without a mesh.
    Bounds bounds() const override;
    void AppendDrawItems(std::vector<DrawItem>& out) const override;

    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    const Mesh* FindMesh() const;

    // The filter beside this renderer, looked up again when the object's
    // components change or the filter is on its way out.
    mutable Ref<MeshFilter> m_filter;
    mutable uint32_t m_filterVersion = 0;
    mutable bool m_filterLooked = false;
};

} // namespace engine
