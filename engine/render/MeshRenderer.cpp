/*
 * Turns the mesh of the neighbouring MeshFilter into world bounds and draw items, one per submesh
 * that has triangles and a material slot. Both paths go through FindMesh, which caches the filter
 * but asks it for its mesh on each call, so a swapped mesh shows without a new lookup.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

MeshRenderer::MeshRenderer() = default;

MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type)
{
    type.Base<Renderer>();
}

const Mesh* MeshRenderer::FindMesh() const
{
    const uint32_t version = gameObject()->componentVersion();
    const MeshFilter* filter = m_filter.Get();
    // A search that found nothing is cached too: m_filterLooked tells it apart from no search yet,
    // and a change of the component version prompts another.
    if (!m_filterLooked || version != m_filterVersion || (filter != nullptr && filter->isDestroyRequested()))
    {
        m_filter.Reset(GetComponent<MeshFilter>());
        m_filterVersion = version;
        m_filterLooked = true;
        filter = m_filter.Get();
    }
    return filter != nullptr ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const
{
    const Mesh* mesh = FindMesh();
    if (mesh == nullptr || mesh->vertices().empty())
        return Renderer::bounds();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Bounds& local = mesh->bounds();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    // Seeding with corner 0 keeps the world origin out of the box. The bits of corner pick hi or
    // lo per axis, so 5 (binary 101) takes hi.x, lo.y, hi.z; all eight are needed because a
    // rotation can make any of them the extreme.
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner)
    {
        const Vector3 p{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                        (corner & 4) != 0 ? hi.z : lo.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return world;
}

void MeshRenderer::AppendDrawItems(std::vector<DrawItem>& out) const
{
    const Mesh* mesh = FindMesh();
    if (mesh == nullptr)
        return;
    const std::vector<std::shared_ptr<Material>>& materials = sharedMaterials();
    const int count = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    for (int submesh = 0; submesh < count; ++submesh)
    {
        if (mesh->GetTriangles(submesh).empty())
            continue;
        DrawItem item;
        item.mesh = mesh;
        item.submesh = submesh;
        // A plain pointer: the material list must keep the material alive while the item is in
        // use.
        item.material = materials[static_cast<size_t>(submesh)].get();
        item.localToWorld = toWorld;
        item.layer = gameObject()->layer();
        item.castShadows = castShadows();
        item.receiveShadows = receiveShadows();
        out.push_back(item);
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer);
