#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace VQGameplay {

class CollisionRenderer;

// The developer's view of the physics while playing: F1 shows and hides
// every collider of the loaded scenes as a wireframe, the colliders that
// bodies touch (contacts, drawn by a CollisionRenderer on every body) and a
// frame counter in the top left corner. Off at the start.
class DebugOverlay : public engine::WorldSystem
{
public:
    static constexpr engine::KeyCode TOGGLE_KEY = engine::KeyCode::F1;
    static constexpr engine::Color COLLIDER_COLOR = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    static constexpr engine::Color TRIGGER_COLOR = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
    static constexpr engine::Color CONTACT_COLOR = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    explicit DebugOverlay(engine::World& world) : m_world(world) {}

    bool visible() const { return m_visible; }
    void SetVisible(bool visible);
    // The frame counter's object, once the overlay was first shown.
    engine::GameObject* frameCounter() const { return m_frameCounter.Get(); }

    // The key is read and the wireframes drawn after every update of the
    // frame, before the cameras.
    void OnCameras() override;
    void OnWorldShutdown() override;

private:
    void DrawColliders(engine::Transform* root);
    void ShowFrameCounter(bool show);
    void RemoveContactRenderers();

    engine::World& m_world;
    bool m_visible = false;
    engine::Ref<engine::GameObject> m_frameCounter;
    std::vector<engine::Ref<CollisionRenderer>> m_contactRenderers;
};

} // namespace VQGameplay
