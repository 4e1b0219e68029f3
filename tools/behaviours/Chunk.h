#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace VQGameplayDeprecated {

// A piece of the older level-chunk system: where the next chunk attaches.
// The editor guide lines of the older system are not drawn in play.
class Chunk : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<Chunk>& type);

    // The exit offset turned by the object's world rotation: a direction
    // offset, not moved by the object's position.
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;
    void SetEndPoint(const engine::Vector3& endPoint) { m_endPoint = endPoint; }
    void SetEndPointForward(const engine::Vector3& forward) { m_endPointForward = forward; }
    // Destroys the chunk's object.
    void HandleCleanChunks();

private:
    engine::Vector3 m_endPoint;
    engine::Vector3 m_endPointForward = engine::Vector3(0.0f, 0.0f, 1.0f);
    engine::Vector3 m_helperLinesOffset;
    bool m_drawGizmos = true;
};

} // namespace VQGameplayDeprecated
