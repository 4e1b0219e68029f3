/*
 * Resolves the mesh an object shows, an explicitly set one before the built-in primitive, and
 * swaps in a private copy on the first call to mesh(); m_ownsMesh remembers that the copy was
 * made.
 */
#include "engine/render/MeshFilter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

MeshFilter::MeshFilter() = default;

MeshFilter::~MeshFilter() = default;

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type)
{
    type.Base<Component>();
    type.Field("m_primitive", &MeshFilter::m_primitive);
    type.Field("m_mesh", &MeshFilter::m_mesh);
}

void MeshFilter::SetPrimitive(PrimitiveType type)
{
    m_primitive = type;
    m_mesh = nullptr;
    m_ownsMesh = false;
}

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() const
{
    return m_mesh != nullptr ? m_mesh : PrimitiveMeshes::Get(m_primitive);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    m_mesh = std::move(mesh);
    m_ownsMesh = false;
    // Otherwise sharedMesh() would fall back to the earlier primitive instead of reporting no
    // mesh.
    if (m_mesh == nullptr)
        m_primitive = PrimitiveType::NONE;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh()
{
    if (!m_ownsMesh)
    {
        if (const std::shared_ptr<Mesh>& shared = sharedMesh())
        {
            // shared may refer to m_mesh itself; the clone is finished before the assignment
            // replaces it.
            m_mesh = shared->Clone();
            m_ownsMesh = true;
        }
    }
    return m_mesh;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshFilter);
