#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle geometry in the object's local space: vertices with normals and
// texture coordinates, and one index list per submesh (three indices per
// triangle). Front faces wind clockwise as seen from the side they face, the
// left-handed convention: cross(b - a, c - a) points out of the surface.
// Shared through std::shared_ptr like every data asset; content may define
// one ({"asset": "engine::Mesh", "fields": {"m_vertices": ..., "m_subMeshes": [[0, 1, 2]]}}).
class Mesh : public ScriptableObject
{
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Replacing the vertices keeps the triangles only while every index
    // still names a vertex; otherwise the triangles are cleared (logged).
    void SetVertices(std::vector<Vector3> vertices);
    // One per vertex, or empty.
    const std::vector<Vector3>& normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    // One per vertex, or empty.
    const std::vector<Vector2>& uv() const { return m_uv; }
    void SetUV(std::vector<Vector2> uv);

    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    // Grows with empty submeshes or drops the last ones; at least 1.
    void SetSubMeshCount(int count);
    // Empty for a submesh that does not exist.
    const std::vector<int32_t>& GetTriangles(int submesh) const;
    // Every submesh's indices, in submesh order.
    std::vector<int32_t> triangles() const;
    // The whole mesh becomes one submesh with these indices.
    void SetTriangles(std::vector<int32_t> indices);
    // Sets one submesh (growing the count as needed). Refused with an error
    // line when the count is not a multiple of 3 or an index names no vertex.
    bool SetTriangles(std::vector<int32_t> indices, int submesh);

    // The local box around the vertices; kept up to date by every change.
    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of the face
    // normals of its triangles (vertices that share a position but not an
    // index stay separate, which keeps hard edges).
    void RecalculateNormals();
    void Clear();

    // Changes with every edit, so a draw backend knows when to upload again.
    uint64_t version() const { return m_version; }

    // An independent copy named "<name> Instance".
    std::shared_ptr<Mesh> Clone() const;

    // After content fields were read: checks the indices, computes bounds.
    void OnEnable() override;

    static void Reflect(TypeBuilder<Mesh>& type);

private:
    bool IndicesValid(const std::vector<int32_t>& indices, std::string* error = nullptr) const;
    void Changed() { ++m_version; }

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<std::vector<int32_t>> m_subMeshes{1};
    Bounds m_bounds;
    uint64_t m_version = 1;
};

} // namespace engine
