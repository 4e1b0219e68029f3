/*
 * Draws a hierarchy's meshes as wire triangles as if its root stood at a given pose, leaving the
 * real objects where they are. The position, rotation and scale overload only builds a matrix and
 * passes it on. The matrix overload re-bases each mesh filter's pose, then matches material slots
 * to submeshes by index to pick colours. The default materials are separate from this path and
 * serve callers that want one to pass in.
 */
#include "tools/debug/GraphicsUtils.h"

#include "tools/debug/DebugWire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace VQGameplay {

namespace {

std::shared_ptr<engine::Material> MakeMaterial(const char* shader)
{
    auto material = std::make_shared<engine::Material>(shader);
    material->SetShaderName(shader);
    return material;
}

} // namespace

const std::shared_ptr<engine::Material>& GraphicsUtils::DefaultMaterials::HighlightOverlay()
{
    // Created once, then the same instance is returned, so a change made to it shows for all who
    // hold it.
    if (s_highlightOverlay == nullptr)
        s_highlightOverlay = MakeMaterial("GUI/Text Shader");
    return s_highlightOverlay;
}

const std::shared_ptr<engine::Material>& GraphicsUtils::DefaultMaterials::HighlightColored()
{
    if (s_highlightColored == nullptr)
        s_highlightColored = MakeMaterial("Hidden/Internal-Colored");
    return s_highlightColored;
}

void GraphicsUtils::DrawMeshRecursive(const engine::GameObject* go, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, const engine::Vector3& scale,
                                      const engine::Material* overriddenMaterial)
{
    DrawMeshRecursive(go, engine::Matrix4x4::TRS(position, rotation, scale), overriddenMaterial, nullptr);
}

void GraphicsUtils::DrawMeshRecursive(const engine::GameObject* go, const engine::Matrix4x4& matrix,
                                      const engine::Material* overriddenMaterial,
                                      const engine::Camera* camera)
{
    if (go == nullptr)
        return;
    // Undoes the root's own pose, then applies the new one. With the root at x = 10, a child at x
    // = 12 and a matrix that moves to x = 50, the child is drawn at x = 52.
    const engine::Matrix4x4 toCopy = matrix * go->transform()->worldToLocalMatrix();
    std::vector<engine::MeshFilter*> filters;
    go->GetComponentsInChildren(filters, false);
    for (const engine::MeshFilter* filter : filters)
    {
        const auto* renderer = filter->GetComponent<engine::MeshRenderer>();
        const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh();
        if (renderer == nullptr || !renderer->enabled() || mesh == nullptr)
            continue;
        // Copied into a shared static list, so this must not run on two threads at once.
        s_materialsLookup = renderer->sharedMaterials();
        const engine::Matrix4x4 pose = toCopy * filter->transform()->localToWorldMatrix();
        // The slot count drives the loop, so a submesh beyond the last slot is not drawn.
        for (size_t k = 0; k < s_materialsLookup.size(); ++k)
        {
            const engine::Material* material =
                overriddenMaterial != nullptr ? overriddenMaterial : s_materialsLookup[k].get();
            // An empty slot without an override is still drawn, in white.
            const engine::Color color = material != nullptr ? material->color() : engine::Color::white();
            DebugWire::Triangles(mesh->vertices(), mesh->GetTriangles(static_cast<int>(k)), pose, color);
        }
    }
    // Releases the material references that the static list would otherwise hold until the next
    // call.
    s_materialsLookup.clear();
}

} // namespace VQGameplay
