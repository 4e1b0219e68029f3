#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class Transform;
} // namespace engine

// Keeps a UI element over a world object: every frame its local position is
// the target's canvas position (through the main camera) plus m_offset in
// canvas units. Without a canvas set it uses the nearest canvas above it.
class UIFollowWorldSpaceObject : public engine::Behaviour
{
public:
    UIFollowWorldSpaceObject();
    ~UIFollowWorldSpaceObject() override;

    static void Reflect(engine::TypeBuilder<UIFollowWorldSpaceObject>& type);

    void Start() override;
    void Update() override;

    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetTarget(engine::Transform* trans) { m_followTarget = trans; }
    void SetFollow(bool follow) { m_follow = follow; }
    void SetOffset(const engine::Vector2& offset) { m_offset = offset; }

private:
    void Follow();

    engine::Ref<engine::Transform> m_followTarget;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_follow = true;
    engine::Vector2 m_offset;
};
