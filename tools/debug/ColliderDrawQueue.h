#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {
class Collider;
}

namespace VQGameplay {

// The colliders asked to be drawn this frame. They are drawn once every
// update of the frame is done (before the cameras), with the colours the
// shared collider materials hold then: the colours set last in a frame apply
// to every collider drawn in it. A collider destroyed or switched off in the
// meantime is left out.
class ColliderDrawQueue : public engine::WorldSystem
{
public:
    explicit ColliderDrawQueue(engine::World& world) {}

    // The current World's queue (made on first use); null without a World.
    static ColliderDrawQueue* Current();

    void Add(engine::Collider* collider);
    size_t pending() const { return m_colliders.size(); }

    void OnCameras() override;
    void OnWorldShutdown() override { m_colliders.clear(); }

private:
    std::vector<engine::Ref<engine::Collider>> m_colliders;
};

} // namespace VQGameplay
