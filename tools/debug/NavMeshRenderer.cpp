/*
 * Turns the navigation triangulation into a mesh with one submesh per area and draws each
 * submesh's triangle edges in its area's colour. OnEnable subscribes GenerateMesh to the
 * navigation mesh's update event and OnDisable unsubscribes it, while Update only draws what was
 * last built. The submesh list and m_subMeshIndexAreaMap share their indices, which is how Update
 * gets from a submesh to a colour.
 */
#include "tools/debug/NavMeshRenderer.h"

#include "tools/debug/DebugWire.h"
#include "tools/debug/NavigationMesh.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace VQGameplay {

namespace {

bool InRange(int area)
{
    return area >= 0 && area < NavMeshRenderer::AREA_COUNT;
}

float Channel(int low, int high)
{
    // Two bits give a sum of 1 to 4, so the result runs from 63/255 to 252/255 and is never 0.
    return static_cast<float>((low + 2 * high + 1) * 63) / 255.0f;
}

} // namespace

void NavMeshRenderer::Reflect(engine::TypeBuilder<NavMeshRenderer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_material", &NavMeshRenderer::m_material);
}

engine::Color NavMeshRenderer::operator[](int area) const
{
    return InRange(area) ? m_colors[static_cast<size_t>(area)] : engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void NavMeshRenderer::SetAreaColor(int area, const engine::Color& color)
{
    if (InRange(area))
        m_colors[static_cast<size_t>(area)] = color;
}

void NavMeshRenderer::ResetColors()
{
    m_colors[0] = engine::Color(0.0f, 0.75f, 1.0f, 0.5f);
    for (int i = 1; i < AREA_COUNT; ++i)
    {
        const auto bit = [i](int k) { return (i >> k) & 1; };
        // Area 5 (binary 00101) has bits 0 and 2 set: red is 63/255, green and blue are 189/255.
        // Bit 5 is 0 for all areas below 32, so blue takes just two values.
        m_colors[static_cast<size_t>(i)] =
            engine::Color(Channel(bit(4), bit(1)), Channel(bit(3), bit(2)), Channel(bit(5), bit(0)), 0.5f);
    }
}

void NavMeshRenderer::OnEnable()
{
    NavigationMesh::onPreUpdate().Add(this, &NavMeshRenderer::GenerateMesh);
    // Builds at once, because updates published while this was disabled were not received.
    GenerateMesh();
    if (m_material == nullptr)
    {
        if (s_defaultMaterial == nullptr)
        {
            s_defaultMaterial = std::make_shared<engine::Material>("NavMeshRenderer Default");
            s_defaultMaterial->SetShaderName("Hidden/Internal-Colored");
        }
        m_material = s_defaultMaterial;
    }
}

void NavMeshRenderer::Update()
{
    // The material only decides whether to draw; the line colours come from the area table.
    if (m_material == nullptr || m_navMesh == nullptr)
        return;
    for (size_t i = 0; i < m_subMeshIndexAreaMap.size(); ++i)
    {
        DebugWire::Triangles(m_navMesh->vertices(), m_navMesh->GetTriangles(static_cast<int>(i)),
                             engine::Matrix4x4::identity(), (*this)[m_subMeshIndexAreaMap[i]]);
    }
}

void NavMeshRenderer::OnDisable()
{
    NavigationMesh::onPreUpdate().Remove(this, &NavMeshRenderer::GenerateMesh);
}

void NavMeshRenderer::OnDestroy()
{
    if (m_navMesh == nullptr)
        return;
    // The filter is cleared only if it still shows this mesh, so one assigned by other code stays.
    if (auto* filter = GetComponent<engine::MeshFilter>();
        filter != nullptr && filter->sharedMesh() == m_navMesh)
        filter->SetSharedMesh(nullptr);
    m_navMesh.reset();
}

void NavMeshRenderer::GenerateMesh()
{
    const NavMeshTriangulation& triangulation = NavigationMesh::CalculateTriangulation();
    m_subMeshIndexAreaMap.clear();
    std::vector<std::vector<int32_t>> submeshes;
    const size_t triangles = triangulation.indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t)
    {
        // A triangle without an area entry counts as area 0.
        const int area = t < triangulation.areas.size() ? triangulation.areas[t] : 0;
        size_t slot = 0;
        // Finds the area's slot, or ends one past the last. Areas 0, 3, 0 give the map {0, 3},
        // with triangles 0 and 2 in submesh 0 and triangle 1 in submesh 1.
        while (slot < m_subMeshIndexAreaMap.size() && m_subMeshIndexAreaMap[slot] != area)
            ++slot;
        if (slot == m_subMeshIndexAreaMap.size())
        {
            m_subMeshIndexAreaMap.push_back(area);
            submeshes.emplace_back();
        }
        for (size_t k = 0; k < 3; ++k)
            submeshes[slot].push_back(triangulation.indices[t * 3 + k]);
    }
    // The mesh object is made once and refilled later, so the filter's reference stays valid
    // across rebuilds.
    if (m_navMesh == nullptr)
    {
        m_navMesh = std::make_shared<engine::Mesh>("NavMesh");
        if (auto* filter = GetComponent<engine::MeshFilter>())
            filter->SetSharedMesh(m_navMesh);
    }
    m_navMesh->Clear();
    m_navMesh->SetVertices(triangulation.vertices);
    // The count is set before the triangles so that each index below exists; an empty
    // triangulation still leaves one submesh.
    m_navMesh->SetSubMeshCount(static_cast<int>(std::max<size_t>(submeshes.size(), 1)));
    for (size_t i = 0; i < submeshes.size(); ++i)
        m_navMesh->SetTriangles(std::move(submeshes[i]), static_cast<int>(i));
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::NavMeshRenderer);
