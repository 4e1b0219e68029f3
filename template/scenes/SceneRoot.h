#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace VQGameplay {

// Marks where a loadable scene's content starts and ends. When it comes
// alive while a SceneHandler exists, it moves itself so that its start
// point sits where the previous root ended, and registers with the handler.
//
// The three stored values are offsets in the root's own frame; the derived
// points are those offsets turned by the root's rotation (still offsets, not
// world positions).
class SceneRoot : public engine::Behaviour
{
public:
    void Awake() override;

    engine::Vector3 EndPoint() const;
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPointForward() const;
    void SetEndPoint(const engine::Vector3& offset) { m_endPosition = offset; }
    void SetStartPoint(const engine::Vector3& offset) { m_startPosition = offset; }
    void SetEndPointForward(const engine::Vector3& direction) { m_endPointForward = direction; }

    // Editor handles: the root position plus the unrotated offset; setting
    // one stores the given world position minus the root position.
    engine::Vector3 EndPointEditor() const;
    void SetEndPointEditor(const engine::Vector3& worldPosition);
    engine::Vector3 StartPointEditor() const;
    void SetStartPointEditor(const engine::Vector3& worldPosition);
    const engine::Vector3& EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const engine::Vector3& direction) { m_endPointForward = direction; }

    static void Reflect(engine::TypeBuilder<SceneRoot>& type);

private:
    engine::Vector3 m_endPosition = engine::Vector3::zero();
    engine::Vector3 m_startPosition = engine::Vector3::zero();
    engine::Vector3 m_endPointForward = engine::Vector3::forward();
};

} // namespace VQGameplay
