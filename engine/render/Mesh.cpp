/*
 * Holds triangle geometry in submeshes over one shared vertex list and guards how the arrays fit
 * together. Indices must come in threes and name existing vertices, and normals and uv are either
 * empty or as long as the vertices. OnEnable() repairs content that breaks these rules, whereas
 * the setters refuse bad input or clear what no longer fits. Changes that go through end in
 * Changed(). Set vertices first, as the other arrays are checked against them.
 */
#include "engine/render/Mesh.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Mesh::Mesh(std::string name)
{
    SetName(std::move(name));
}

Mesh::~Mesh() = default;

// The bounds are not listed, which is why OnEnable() has to compute them.
void Mesh::Reflect(TypeBuilder<Mesh>& type)
{
    type.Base<ScriptableObject>();
    type.Field("m_vertices", &Mesh::m_vertices);
    type.Field("m_normals", &Mesh::m_normals);
    type.Field("m_uv", &Mesh::m_uv);
    type.Field("m_subMeshes", &Mesh::m_subMeshes);
}

void Mesh::OnEnable()
{
    // The rest of the class keeps at least one submesh, even if it is empty.
    if (m_subMeshes.empty())
        m_subMeshes.resize(1);
    for (size_t i = 0; i < m_subMeshes.size(); ++i)
    {
        std::string problem;
        if (!IndicesValid(m_subMeshes[i], &problem))
        {
            Log::Error("Mesh " + name() + ": submesh " + std::to_string(i) + " dropped: " + problem, this);
            // Only the faulty submesh is emptied; its slot stays, so the numbers of the others do
            // not shift.
            m_subMeshes[i].clear();
        }
    }
    if (!m_normals.empty() && m_normals.size() != m_vertices.size())
    {
        Log::Error("Mesh " + name() + ": " + std::to_string(m_normals.size()) + " normals for " +
                       std::to_string(m_vertices.size()) + " vertices; normals recalculated",
                   this);
        // Depends on the loop above: RecalculateNormals() uses the indices without checking them.
        RecalculateNormals();
    }
    if (!m_uv.empty() && m_uv.size() != m_vertices.size())
    {
        Log::Error("Mesh " + name() + ": uv count does not match the vertices; uv dropped", this);
        m_uv.clear();
    }
    RecalculateBounds();
    Changed();
}

bool Mesh::IndicesValid(const std::vector<int32_t>& indices, std::string* error) const
{
    if (indices.size() % 3 != 0)
    {
        if (error != nullptr)
            *error = std::to_string(indices.size()) + " indices is not a whole number of triangles";
        return false;
    }
    // Signed, so that the comparison with an int32_t index does not convert the index to unsigned.
    const auto vertexCount = static_cast<int64_t>(m_vertices.size());
    for (const int32_t index : indices)
    {
        if (index < 0 || index >= vertexCount)
        {
            if (error != nullptr)
                *error = "index " + std::to_string(index) + " names no vertex (there are " +
                         std::to_string(vertexCount) + ")";
            return false;
        }
    }
    return true;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_vertices = std::move(vertices);
    // Fewer vertices can leave old indices pointing past the end. Submeshes whose indices still
    // fit are kept.
    for (std::vector<int32_t>& indices : m_subMeshes)
    {
        std::string problem;
        if (!IndicesValid(indices, &problem))
        {
            Log::Error("Mesh " + name() + ": triangles cleared by the new vertices: " + problem, this);
            indices.clear();
        }
    }
    // Only the count is compared: new vertices in the same number keep the old normals, and the
    // caller has to run RecalculateNormals() if the shape changed.
    if (m_normals.size() != m_vertices.size())
        m_normals.clear();
    if (m_uv.size() != m_vertices.size())
        m_uv.clear();
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    if (!normals.empty() && normals.size() != m_vertices.size())
    {
        Log::Error("Mesh " + name() + ": normals refused: " + std::to_string(normals.size()) + " for " +
                       std::to_string(m_vertices.size()) + " vertices",
                   this);
        return;
    }
    m_normals = std::move(normals);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv)
{
    if (!uv.empty() && uv.size() != m_vertices.size())
    {
        Log::Error("Mesh " + name() + ": uv refused: " + std::to_string(uv.size()) + " for " +
                       std::to_string(m_vertices.size()) + " vertices",
                   this);
        return;
    }
    m_uv = std::move(uv);
    Changed();
}

void Mesh::SetSubMeshCount(int count)
{
    // Lowering the count drops the last submeshes with their triangles; raising it adds empty
    // ones.
    m_subMeshes.resize(static_cast<size_t>(std::max(count, 1)));
    Changed();
}

const std::vector<int32_t>& Mesh::GetTriangles(int submesh) const
{
    // Static because the method returns a reference, which must outlive the call even for a bad
    // submesh number.
    static const std::vector<int32_t> s_none;
    if (submesh < 0 || submesh >= subMeshCount())
        return s_none;
    return m_subMeshes[static_cast<size_t>(submesh)];
}

std::vector<int32_t> Mesh::triangles() const
{
    std::vector<int32_t> all;
    // Indices need no offset when joined, since the submeshes share one vertex list.
    for (const std::vector<int32_t>& indices : m_subMeshes)
        all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int32_t> indices)
{
    std::string problem;
    if (!IndicesValid(indices, &problem))
    {
        Log::Error("Mesh " + name() + ": triangles refused: " + problem, this);
        return;
    }
    // Replaces every submesh: a mesh that had three is left with one.
    m_subMeshes.assign(1, std::move(indices));
    Changed();
}

bool Mesh::SetTriangles(std::vector<int32_t> indices, int submesh)
{
    std::string problem;
    const bool valid = submesh >= 0
                           ? IndicesValid(indices, &problem)
                           : (problem = "submesh " + std::to_string(submesh) + " does not exist", false);
    if (!valid)
    {
        Log::Error("Mesh " + name() + ": triangles refused: " + problem, this);
        return false;
    }
    // Numbers past the end grow the list: submesh 3 on a mesh with one submesh makes four, with 1
    // and 2 empty. This happens after validation, so a refused call leaves the mesh as it was.
    if (submesh >= subMeshCount())
        m_subMeshes.resize(static_cast<size_t>(submesh) + 1);
    m_subMeshes[static_cast<size_t>(submesh)] = std::move(indices);
    Changed();
    return true;
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty())
    {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex, not zero, keeps the origin out of the box when the mesh lies
    // away from it.
    Vector3 lo = m_vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : m_vertices)
    {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(m_vertices.size(), Vector3::zero());
    for (const std::vector<int32_t>& indices : m_subMeshes)
    {
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const auto a = static_cast<size_t>(indices[i]);
            const auto b = static_cast<size_t>(indices[i + 1]);
            const auto c = static_cast<size_t>(indices[i + 2]);
            // Area-weighted: the cross product's length is twice the area.
            const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            // Added at full length so that larger triangles count for more: faces of area 1 and 3
            // meeting at a vertex pull its normal in the ratio 1 to 3. Normalising happens only
            // after all submeshes are summed, so a vertex used by several gets one blended normal.
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums)
        n = n.normalized();
    m_normals = std::move(sums);
    Changed();
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    // Back to a single empty submesh, not none.
    m_subMeshes.assign(1, {});
    m_bounds = Bounds();
    Changed();
}

std::shared_ptr<Mesh> Mesh::Clone() const
{
    auto copy = std::make_shared<Mesh>(name() + " Instance");
    // Members are copied directly, without the setters' checks, as the source has been through
    // them. The arrays are separate, so editing the copy leaves this mesh alone.
    copy->m_vertices = m_vertices;
    copy->m_normals = m_normals;
    copy->m_uv = m_uv;
    copy->m_subMeshes = m_subMeshes;
    copy->m_bounds = m_bounds;
    return copy;
}

} // namespace engine

ENGINE_REGISTER_ASSET(engine::Mesh);
