/*
 * Draws box, sphere and mesh colliders as wire shapes, either at once through DrawWire or by
 * handing the collider to the current ColliderDrawQueue. Two static materials carry the colours
 * between calls: RenderCollider writes them and the one-argument DrawWire reads them. The other
 * DrawWire ignores them and does the geometry, fitting a unit box or unit sphere to the collider
 * with a matrix.
 */
#include "tools/debug/ColliderRenderUtility.h"

#include "tools/debug/ColliderDrawQueue.h"
#include "tools/debug/DebugWire.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"

namespace VQGameplay {

void ColliderRenderUtility::Initialise()
{
    // One check covers both materials, because they are made in the same pass.
    if (s_material != nullptr)
        return;
    s_material = std::make_shared<engine::Material>("ColliderRenderUtility");
    s_material->SetShaderName(SHADER);
    s_material->SetFloat(ZBias, -1.0f);
    s_material->SetRenderQueue(s_material->renderQueue() + 1);
    s_triggerMaterial = std::make_shared<engine::Material>("ColliderRenderUtility Trigger");
    s_triggerMaterial->SetShaderName(SHADER);
    s_triggerMaterial->SetFloat(ZBias, -1.0f);
    // Copies the value already raised above, so both materials land in the same queue.
    s_triggerMaterial->SetRenderQueue(s_material->renderQueue());
}

void ColliderRenderUtility::RenderCollider(engine::Collider* collider, const engine::Color& color,
                                           const engine::Color& triggerColor)
{
    Initialise();
    // The colours are stored even when the collider is null or no queue is current; only the
    // queuing is skipped then.
    s_material->SetColor(color);
    s_triggerMaterial->SetColor(triggerColor);
    ColliderDrawQueue* queue = ColliderDrawQueue::Current();
    if (collider != nullptr && queue != nullptr)
        queue->Add(collider);
}

void ColliderRenderUtility::DrawWire(const engine::Collider& collider)
{
    Initialise();
    DrawWire(collider, (collider.isTrigger() ? s_triggerMaterial : s_material)->color());
}

void ColliderRenderUtility::DrawWire(const engine::Collider& collider, const engine::Color& color)
{
    const engine::Matrix4x4& localToWorld = collider.transform()->localToWorldMatrix();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    {
        // The matrices apply right to left: size, centre, then the object's pose. Size (2, 4, 6)
        // puts the corners at ±(1, 2, 3) around the centre.
        DebugWire::Box(localToWorld * engine::Matrix4x4::Translate(box->center()) *
                           engine::Matrix4x4::Scale(box->size()),
                       color);
    }
    else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
    {
        // The wire sphere has radius 0.5, so the scale is the diameter: radius 1.5 gives scale 3.
        DebugWire::Sphere(localToWorld * engine::Matrix4x4::Translate(sphere->center()) *
                              engine::Matrix4x4::Scale(engine::Vector3::one() * (2.0f * sphere->radius())),
                          color);
    }
    else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider);
             mesh != nullptr && !mesh->points().empty())
    {
        // Starting from a real point needs a non-empty list, which the condition above ensures.
        engine::Vector3 low = mesh->points().front();
        engine::Vector3 high = low;
        for (const engine::Vector3& p : mesh->points())
        {
            low = engine::Vector3::Min(low, p);
            high = engine::Vector3::Max(high, p);
        }
        DebugWire::Box(localToWorld * engine::Matrix4x4::Translate((low + high) * 0.5f) *
                           engine::Matrix4x4::Scale(high - low),
                       color);
    }
}

} // namespace VQGameplay
