/*
 * Keeps the lists of live cameras, lights and renderers and turns them into a RenderFrame for the
 * backend. Components add and remove themselves; cameras and lights are held in creation order,
 * each list with a parallel list of order numbers. OnRender rebuilds the same member frame each
 * time, so its vectors can reuse their storage. The lists hold plain pointers, so a component must
 * be removed before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps `items` sorted by `orders` (creation order).
template <typename T>
void InsertByOrder(std::vector<T*>& items, std::vector<uint64_t>& orders, T* item, uint64_t order)
{
    // Adding an item twice is harmless: the first entry and its order number stay.
    if (std::find(items.begin(), items.end(), item) != items.end())
        return;
    // With orders 3 and 8, an item of order 5 goes to index 1 in both lists. The index is taken
    // before the insert, which may invalidate the iterator.
    const auto at = std::upper_bound(orders.begin(), orders.end(), order);
    const auto index = at - orders.begin();
    orders.insert(at, order);
    items.insert(items.begin() + index, item);
}

template <typename T> void EraseWithOrder(std::vector<T*>& items, std::vector<uint64_t>& orders, T* item)
{
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return;
    // The order entry goes first, while the iterator still gives the item's position.
    orders.erase(orders.begin() + (it - items.begin()));
    items.erase(it);
}

} // namespace

RenderSystem::RenderSystem(World& world) : m_world(world)
{
    // Presses on the scene go through the event system: a scene without UI needs one too.
    world.System<EventSystem>();
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::current()
{
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<RenderSystem>() : nullptr;
}

Light* RenderSystem::mainLight() const
{
    // The list is in creation order, so the first match is the oldest; when it is removed, the
    // next directional light takes over.
    for (Light* light : m_lights)
    {
        if (light->type() == Light::Type::DIRECTIONAL)
            return light;
    }
    return nullptr;
}

void RenderSystem::AddCamera(Camera* camera, uint64_t order)
{
    InsertByOrder(m_cameras, m_cameraOrder, camera, order);
}

void RenderSystem::RemoveCamera(Camera* camera)
{
    EraseWithOrder(m_cameras, m_cameraOrder, camera);
}

void RenderSystem::AddLight(Light* light, uint64_t order)
{
    InsertByOrder(m_lights, m_lightOrder, light, order);
}

void RenderSystem::RemoveLight(Light* light)
{
    EraseWithOrder(m_lights, m_lightOrder, light);
}

void RenderSystem::AddRenderer(Renderer* renderer)
{
    if (std::find(m_renderers.begin(), m_renderers.end(), renderer) == m_renderers.end())
        m_renderers.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer)
{
    std::erase(m_renderers, renderer);
}

void RenderSystem::BuildFrame(RenderFrame& frame) const
{
    frame.Clear();
    frame.width = Screen::width();
    frame.height = Screen::height();
    // The sort below reads depth through each view's camera pointer, so view() must set it.
    for (const Camera* camera : m_cameras)
        frame.cameras.push_back(camera->view());
    // Stable: equal depths keep creation order.
    std::stable_sort(
        frame.cameras.begin(), frame.cameras.end(),
        [](const CameraView& a, const CameraView& b) { return a.camera->depth() < b.camera->depth(); });
    for (const Renderer* renderer : m_renderers)
        renderer->AppendDrawItems(frame.items);
    if (const Light* light = mainLight())
    {
        frame.light.present = true;
        frame.light.direction = light->transform()->forward().normalized();
        frame.light.color = light->color();
        // A negative intensity counts as 0, so a light cannot darken the scene.
        frame.light.intensity = std::max(light->intensity(), 0.0f);
        frame.light.castShadows = light->shadows();
    }
}

void RenderSystem::OnRender()
{
    if (m_backend == nullptr)
        return;
    if (m_backend->WantsFrames())
        BuildFrame(m_frame);
    else
        m_frame.Clear();
    // Render is called even with an empty frame, which lets a null backend count frames.
    m_backend->Render(m_frame);
}

void RenderSystem::OnWorldShutdown()
{
    // Drops the last frame's pointers to cameras, meshes and materials.
    m_frame.Clear();
}

} // namespace engine
