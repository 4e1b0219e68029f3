/*
 * Chains a scene to the one before it: on waking, the root takes its direction and position from
 * the SceneHandler, then registers so that the handler can work out where the next root goes.
 * Turning, placing and registering must stay in that order, since each step uses the result of the
 * one before.
 */
#include "template/scenes/SceneRoot.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "template/scenes/SceneHandler.h"

namespace VQGameplay {

void SceneRoot::Awake()
{
    // Only look the handler up: Instance() would create one, and a scene
    // opened without the main scene keeps its authored layout.
    if (!SceneHandler::Exist())
        return;
    SceneHandler* handler = SceneHandler::Instance();
    engine::Transform* root = transform();
    if (handler->IsUsingOrientation())
        root->SetForward(handler->OrientationForNextRoot());
    // StartPoint uses the rotation set just above.
    root->SetPosition(handler->PositionForNextRoot() - StartPoint());
    handler->RegisterRoot(this);
}

engine::Vector3 SceneRoot::EndPoint() const
{
    // Only the rotation is applied, not position or scale: after a half turn about the up axis,
    // (0, 0, 10) becomes (0, 0, -10).
    return transform()->rotation() * m_endPosition;
}

engine::Vector3 SceneRoot::StartPoint() const
{
    return transform()->rotation() * m_startPosition;
}

engine::Vector3 SceneRoot::EndPointForward() const
{
    return transform()->rotation() * m_endPointForward;
}

engine::Vector3 SceneRoot::EndPointEditor() const
{
    return transform()->position() + m_endPosition;
}

void SceneRoot::SetEndPointEditor(const engine::Vector3& worldPosition)
{
    // Reverses EndPointEditor: with the root at (5, 0, 0), a handle at (5, 0, 10) stores (0, 0,
    // 10). The root's rotation plays no part in either direction.
    m_endPosition = worldPosition - transform()->position();
}

engine::Vector3 SceneRoot::StartPointEditor() const
{
    return transform()->position() + m_startPosition;
}

void SceneRoot::SetStartPointEditor(const engine::Vector3& worldPosition)
{
    m_startPosition = worldPosition - transform()->position();
}

void SceneRoot::Reflect(engine::TypeBuilder<SceneRoot>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_endPosition", &SceneRoot::m_endPosition);
    type.Field("m_startPosition", &SceneRoot::m_startPosition);
    type.Field("m_endPointForward", &SceneRoot::m_endPointForward);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SceneRoot);
