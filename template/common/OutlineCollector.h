#pragma once

#include "engine/render/gl/GlRenderBackend.h"

#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace VQGameplay {

// The one rule for which outlines the window renderer draws: one request per enabled MeshOutline
// on an object active in hierarchy, in every loaded scene and the persistent one, with the
// component's colour and width. The game's window and the render tests plug in this same rule.
class OutlineCollector
{
public:
    // Appends the requests of `world`'s scenes to `out`.
    static void Collect(engine::World& world, std::vector<engine::gl::GlRenderBackend::OutlineRequest>& out);
    // A provider for GlRenderBackend::SetOutlineProvider; `world` must outlive the backend's use of it.
    static engine::gl::GlRenderBackend::OutlineProvider ProviderFor(engine::World& world);

private:
    static void CollectTree(const engine::GameObject* object,
                            std::vector<engine::gl::GlRenderBackend::OutlineRequest>& out);
};

} // namespace VQGameplay
