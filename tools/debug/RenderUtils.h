#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
} // namespace engine

// World boxes around what renders under an object, measured at its own pose
// or at another one. The engine has mesh renderers only (no skinned ones).
class RenderUtils
{
public:
    // Every mesh renderer on go and its children (inactive ones when asked):
    // the first one's box, grown by the others'; the empty box at the origin
    // when none.
    static engine::Bounds GetRenderableBounds(const engine::GameObject* go, bool includeInactive);
    // Measured with go at that world position, world rotation and local
    // scale; go's pose is restored afterwards.
    static engine::Bounds GetRenderableBounds(engine::GameObject* go, const engine::Vector3& position,
                                              const engine::Quaternion& rotation,
                                              const engine::Vector3& scale, bool includeInactive);
    static engine::Bounds GetWorldRenderableBounds(engine::GameObject* go, bool includeInactive);
    // Measured with go at the origin without rotation (its scale kept): the
    // whole hierarchy, or go's own renderer only.
    static engine::Bounds GetLocalRenderableBounds(engine::GameObject* go, bool includeChildren,
                                                   bool includeInactive);
    // The placed form of the one above; its flag chooses the children, and
    // inactive renderers are never included.
    static engine::Bounds GetLocalRenderableBounds(engine::GameObject* go, const engine::Vector3& position,
                                                   const engine::Quaternion& rotation,
                                                   const engine::Vector3& scale, bool includeInactive);
    static void RenderActionRecursive(const engine::GameObject* go, bool includeInactive,
                                      const std::function<void(engine::MeshRenderer*)>& action);
    // The renderer's box against the camera's six frustum planes.
    static bool IsVisibleByCamera(const engine::MeshRenderer* meshRenderer, const engine::Camera* camera);
};
