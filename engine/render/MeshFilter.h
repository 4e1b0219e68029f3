#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/render/PrimitiveMeshes.h"

#include <memory>

namespace engine {

class Mesh;

// Gives its object a mesh for the MeshRenderer beside it: a built-in
// primitive chosen in content ({"m_primitive": "CUBE"}), or a mesh asset
// ({"m_mesh": {"asset": "Meshes/Ramp"}}), which wins when both are set.
class MeshFilter : public Component
{
public:
    MeshFilter();
    ~MeshFilter() override;

    PrimitiveType primitive() const { return m_primitive; }
    // Shows that primitive from now on (drops a mesh set before).
    void SetPrimitive(PrimitiveType type);

    // The mesh in use, possibly shared with other filters; null for none.
    const std::shared_ptr<Mesh>& sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own mesh: the first read replaces the shared one with a
    // copy, so edits reach this object only. Null for none.
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

    // A copy shares its original's mesh until it takes its own.
    void OnAfterCopy() override { m_ownsMesh = false; }

    static void Reflect(TypeBuilder<MeshFilter>& type);

private:
    PrimitiveType m_primitive = PrimitiveType::NONE;
    std::shared_ptr<Mesh> m_mesh;
    bool m_ownsMesh = false;
};

} // namespace engine
