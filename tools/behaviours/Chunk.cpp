/*
 * Turns two stored local offsets by the object's rotation and destroys the object on request;
 * reflection binds the fields to content by name.
 */
#include "tools/behaviours/Chunk.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace VQGameplayDeprecated {

void Chunk::Reflect(engine::TypeBuilder<Chunk>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_endPoint", &Chunk::m_endPoint);
    type.Field("m_endPointForward", &Chunk::m_endPointForward);
    type.Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset);
    type.Field("m_drawGizmos", &Chunk::m_drawGizmos);
}

engine::Vector3 Chunk::EndPoint() const
{
    // Rotation only: for an unrotated object at (5, 0, 0) with m_endPoint (0, 0, 2) the result is
    // (0, 0, 2), not (5, 0, 2).
    return transform()->rotation() * m_endPoint;
}

engine::Vector3 Chunk::EndPointForward() const
{
    return transform()->rotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks()
{
    engine::Object::Destroy(gameObject());
}

} // namespace VQGameplayDeprecated

ENGINE_REGISTER_COMPONENT(VQGameplayDeprecated::Chunk);
