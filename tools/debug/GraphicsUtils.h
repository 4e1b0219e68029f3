#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Material;
} // namespace engine

namespace VQGameplay {

// Draws copies of a hierarchy at another pose, for placement previews: as
// wireframes through the renderer's debug lines, in each material's colour
// (or the overriding material's). Debug lines show in every camera.
class GraphicsUtils
{
public:
    class DefaultMaterials
    {
    public:
        // Made on first use.
        static const std::shared_ptr<engine::Material>& HighlightOverlay();
        static const std::shared_ptr<engine::Material>& HighlightColored();

    private:
        static inline std::shared_ptr<engine::Material> s_highlightOverlay;
        static inline std::shared_ptr<engine::Material> s_highlightColored;
    };

    static void DrawMeshRecursive(const engine::GameObject* go, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, const engine::Vector3& scale,
                                  const engine::Material* overriddenMaterial);
    // Every mesh of go and its active children that has an enabled mesh
    // renderer, one submesh per material slot, with go's pose replaced by
    // `matrix`. `camera` is accepted for callers; the lines show in all.
    static void DrawMeshRecursive(const engine::GameObject* go, const engine::Matrix4x4& matrix,
                                  const engine::Material* overriddenMaterial,
                                  const engine::Camera* camera = nullptr);

private:
    static inline std::vector<std::shared_ptr<engine::Material>> s_materialsLookup;
};

} // namespace VQGameplay
