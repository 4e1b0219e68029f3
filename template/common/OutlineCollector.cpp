/*
 * Builds the list of outline requests by walking the object trees down from the scene roots,
 * parents before children. ProviderFor wraps the walk in a callback, so each call reads the world
 * as it is then and no list is kept between calls.
 */
#include "template/common/OutlineCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "template/common/MeshOutline.h"

namespace VQGameplay {

void OutlineCollector::Collect(engine::World& world,
                               std::vector<engine::gl::GlRenderBackend::OutlineRequest>& out)
{
    for (const auto& scene : world.sceneManager().scenes())
    {
        for (const engine::GameObject* root : scene->GetRootGameObjects())
            CollectTree(root, out);
    }
    if (const engine::Scene* persistent = world.sceneManager().persistentScene())
    {
        for (const engine::GameObject* root : persistent->GetRootGameObjects())
            CollectTree(root, out);
    }
}

engine::gl::GlRenderBackend::OutlineProvider OutlineCollector::ProviderFor(engine::World& world)
{
    return [&world](std::vector<engine::gl::GlRenderBackend::OutlineRequest>& out) { Collect(world, out); };
}

void OutlineCollector::CollectTree(const engine::GameObject* object,
                                   std::vector<engine::gl::GlRenderBackend::OutlineRequest>& out)
{
    // Ends the walk for the whole subtree: objects below an inactive one are not active in
    // hierarchy either.
    if (!object->activeInHierarchy())
        return;
    // A missing or disabled outline skips only this object's request; the children are still
    // visited.
    if (const auto* outline = object->GetComponent<MeshOutline>();
        outline != nullptr && outline->isActiveAndEnabled())
        out.push_back({object, outline->outlineColor(), outline->outlineWidth()});
    for (const engine::Transform* child : object->transform()->children())
        CollectTree(child->gameObject(), out);
}

} // namespace VQGameplay
