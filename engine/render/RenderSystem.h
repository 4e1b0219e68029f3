#pragma once

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;

// The render side of one World: which cameras, renderers and lights are live
// (enabled on active objects), and, in the render phase, the frame handed to
// the draw backend. Made on first use by the first camera, renderer or light
// to come alive; it also makes the World's event system, which routes presses
// that miss the UI to colliders (see ColliderPointer). Without a backend, or with one that wants no frames
// (headless), nothing is gathered.
class RenderSystem : public WorldSystem
{
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // The current World's render system, if it has one.
    static RenderSystem* current();

    // Live cameras in creation order.
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Renderer*>& renderers() const { return m_renderers; }
    // The first live directional light (creation order), or null.
    Light* mainLight() const;

    void SetBackend(std::unique_ptr<RenderBackend> backend) { m_backend = std::move(backend); }
    RenderBackend* backend() const { return m_backend.get(); }

    // The frame as it would be drawn now. `frame` is cleared first.
    void BuildFrame(RenderFrame& frame) const;

    void OnRender() override;
    void OnWorldShutdown() override;

    // Registration, from the components' OnEnable and OnDisable.
    void AddCamera(Camera* camera, uint64_t order);
    void RemoveCamera(Camera* camera);
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddLight(Light* light, uint64_t order);
    void RemoveLight(Light* light);

private:
    World& m_world;
    std::vector<Camera*> m_cameras;
    std::vector<uint64_t> m_cameraOrder;
    std::vector<Renderer*> m_renderers;
    std::vector<Light*> m_lights;
    std::vector<uint64_t> m_lightOrder;
    std::unique_ptr<RenderBackend> m_backend;
    RenderFrame m_frame;
};

} // namespace engine
