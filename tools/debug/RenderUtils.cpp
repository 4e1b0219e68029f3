/*
 * Measures world boxes of the mesh renderers under an object and tests a renderer's box against a
 * camera's view. The posed forms move the real object for the length of one call: a scope object
 * sets the pose, the boxes are read, and the destructor puts the old pose back once the result is
 * formed. The walk over the renderers accepts a null object, but the posed forms read its
 * transform first and so need a real one.
 */
#include "tools/debug/RenderUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace {

// Sets go's pose for the life of the scope, then puts the old one back.
class PoseScope
{
public:
    // The old pose is read in the initialiser list, before the body changes anything. A null scale
    // leaves the local scale as it is.
    PoseScope(engine::GameObject* go, const engine::Vector3& position, const engine::Quaternion& rotation,
              const engine::Vector3* scale)
        : m_transform(go->transform()), m_position(m_transform->position()),
          m_rotation(m_transform->rotation()), m_scale(m_transform->localScale())
    {
        m_transform->SetPosition(position);
        m_transform->SetRotation(rotation);
        if (scale != nullptr)
            m_transform->SetLocalScale(*scale);
    }
    ~PoseScope()
    {
        m_transform->SetPosition(m_position);
        m_transform->SetRotation(m_rotation);
        m_transform->SetLocalScale(m_scale);
    }
    // A copy would restore the pose a second time, at the end of its own life.
    PoseScope(const PoseScope&) = delete;
    PoseScope& operator=(const PoseScope&) = delete;

private:
    // Must stay declared first: members are initialised in declaration order, and the three below
    // are read through this pointer.
    engine::Transform* m_transform;
    engine::Vector3 m_position;
    engine::Quaternion m_rotation;
    engine::Vector3 m_scale;
};

} // namespace

engine::Bounds RenderUtils::GetRenderableBounds(const engine::GameObject* go, bool includeInactive)
{
    engine::Bounds bounds;
    bool first = true;
    RenderActionRecursive(go, includeInactive, [&](engine::MeshRenderer* renderer) {
        // The default box sits at the origin, so growing it would pull the origin in: a lone box
        // from x = 5 to 6 would come out as 0 to 6.
        if (first)
            bounds = renderer->bounds();
        else
            bounds.Encapsulate(renderer->bounds());
        first = false;
    });
    return bounds;
}

engine::Bounds RenderUtils::GetRenderableBounds(engine::GameObject* go, const engine::Vector3& position,
                                                const engine::Quaternion& rotation,
                                                const engine::Vector3& scale, bool includeInactive)
{
    const PoseScope pose(go, position, rotation, &scale);
    return GetRenderableBounds(go, includeInactive);
}

engine::Bounds RenderUtils::GetWorldRenderableBounds(engine::GameObject* go, bool includeInactive)
{
    const engine::Transform* t = go->transform();
    return GetRenderableBounds(go, t->position(), t->rotation(), t->localScale(), includeInactive);
}

engine::Bounds RenderUtils::GetLocalRenderableBounds(engine::GameObject* go, bool includeChildren,
                                                     bool includeInactive)
{
    const PoseScope pose(go, engine::Vector3::zero(), engine::Quaternion::identity(), nullptr);
    if (includeChildren)
        return GetRenderableBounds(go, includeInactive);
    const auto* own = go->GetComponent<engine::MeshRenderer>();
    return own != nullptr ? own->bounds() : engine::Bounds();
}

engine::Bounds RenderUtils::GetLocalRenderableBounds(engine::GameObject* go, const engine::Vector3& position,
                                                     const engine::Quaternion& rotation,
                                                     const engine::Vector3& scale, bool includeInactive)
{
    // The inner call opens a second scope at the origin that keeps this scale. The two close in
    // reverse order, so go ends at its first pose.
    const PoseScope pose(go, position, rotation, &scale);
    return GetLocalRenderableBounds(go, includeInactive, false);
}

void RenderUtils::RenderActionRecursive(const engine::GameObject* go, bool includeInactive,
                                        const std::function<void(engine::MeshRenderer*)>& action)
{
    if (go == nullptr)
        return;
    std::vector<engine::MeshRenderer*> renderers;
    go->GetComponentsInChildren(renderers, includeInactive);
    for (engine::MeshRenderer* renderer : renderers)
        action(renderer);
}

bool RenderUtils::IsVisibleByCamera(const engine::MeshRenderer* meshRenderer, const engine::Camera* camera)
{
    if (meshRenderer == nullptr || camera == nullptr)
        return false;
    const engine::Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const engine::Bounds bounds = meshRenderer->bounds();
    // Outside when every corner is beyond one and the same plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
    {
        const engine::Vector3 lo = bounds.min();
        const engine::Vector3 hi = bounds.max();
        // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z.
        const engine::Vector4 clip =
            viewProjection * engine::Vector4((i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y,
                                             (i & 4) != 0 ? hi.z : lo.z, 1.0f);
        // Compared with w instead of divided by it, so a corner behind a perspective camera, where
        // w is negative, is not flipped into view. A corner exactly on a plane counts as inside.
        outside[0] += clip.x < -clip.w ? 1 : 0;
        outside[1] += clip.x > clip.w ? 1 : 0;
        outside[2] += clip.y < -clip.w ? 1 : 0;
        outside[3] += clip.y > clip.w ? 1 : 0;
        outside[4] += clip.z < -clip.w ? 1 : 0;
        outside[5] += clip.z > clip.w ? 1 : 0;
    }
    for (int count : outside)
    {
        // All eight corners must fail the same plane. A box whose corners fail different planes
        // passes, so true can also come for a large box just beside the frustum.
        if (count == 8)
            return false;
    }
    return true;
}
