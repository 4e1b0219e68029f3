/*
 * Keeps a UI element over a world object by converting the object's position to canvas coordinates
 * and writing the result as the element's local position. Start places it once, then Update
 * repeats this each frame while following is on.
 */
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "toolkit/controls/CanvasPositioningExtensions.h"

UIFollowWorldSpaceObject::UIFollowWorldSpaceObject() = default;
UIFollowWorldSpaceObject::~UIFollowWorldSpaceObject() = default;

void UIFollowWorldSpaceObject::Reflect(engine::TypeBuilder<UIFollowWorldSpaceObject>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget);
    type.Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas);
    type.Field("m_follow", &UIFollowWorldSpaceObject::m_follow);
    type.Field("m_offset", &UIFollowWorldSpaceObject::m_offset);
}

void UIFollowWorldSpaceObject::Start()
{
    // A canvas set beforehand is kept; otherwise the parents are searched, here only.
    if (m_canvas.Get() == nullptr)
        m_canvas = GetComponentInParent<engine::Canvas>();
    // Does not look at m_follow, so the element is placed once even when following is off.
    if (m_followTarget.Get() != nullptr)
        Follow();
}

void UIFollowWorldSpaceObject::Update()
{
    if (m_follow)
        Follow();
}

void UIFollowWorldSpaceObject::Follow()
{
    const engine::Transform* target = m_followTarget.Get();
    const engine::Canvas* canvas = m_canvas.Get();
    // Without a target or canvas the element stays where it is.
    if (target == nullptr || canvas == nullptr)
        return;
    const engine::Vector3 position = VQGameplay::CanvasPositioningExtensions::WorldToCanvasPosition(
        canvas, target->position(), engine::Camera::main());
    // The offset is added after the conversion, so it does not shrink as the target moves away.
    transform()->SetLocalPosition(position + engine::Vector3(m_offset.x, m_offset.y, 0.0f));
}

ENGINE_REGISTER_COMPONENT(UIFollowWorldSpaceObject);
