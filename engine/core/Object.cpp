/*
 * Gives each object a numbered handle in a slot table and passes destruction requests on to the
 * World. The constructor acquires a slot and the destructor releases it, so a handle can be
 * checked against its slot after the object is gone. Destroy, DestroyImmediate and
 * DontDestroyOnLoad do nothing without a current World.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

namespace engine {

ObjectHandle ObjectTable::Acquire(Object* object)
{
    ObjectHandle handle;
    if (!s_free.empty())
    {
        handle.index = s_free.back();
        s_free.pop_back();
    }
    else
    {
        handle.index = static_cast<uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    Slot& slot = s_slots[handle.index];
    slot.object = object;
    handle.generation = slot.generation;
    return handle;
}

void ObjectTable::Release(ObjectHandle handle)
{
    Slot& slot = s_slots[handle.index];
    slot.object = nullptr;
    // Makes old handles stale: one taken for slot 3 at generation g no longer matches once the
    // slot moves to g + 1, even when another object reuses it.
    ++slot.generation;
    s_free.push_back(handle.index);
}

namespace {
int32_t s_nextInstanceId = 0;
}

// Increments before use, so the first object gets 1, not 0.
Object::Object(std::string name) : m_name(std::move(name)), m_instanceId(++s_nextInstanceId)
{
    m_handle = ObjectTable::Acquire(this);
}

Object::~Object()
{
    ObjectTable::Release(m_handle);
}

void Object::Destroy(Object* object, float delaySeconds)
{
    // Once destruction is requested, further calls are ignored, whatever their delay.
    if (object == nullptr || object->m_destroyRequested)
        return;
    if (World* world = World::TryCurrent())
        WorldLifecycle::RequestDestroy(*world, object, delaySeconds);
}

void Object::DestroyImmediate(Object* object)
{
    if (object == nullptr)
        return;
    if (World* world = World::TryCurrent())
        WorldLifecycle::DestroyImmediate(*world, object);
}

void Object::DontDestroyOnLoad(Object* object)
{
    World* world = World::TryCurrent();
    if (object == nullptr || world == nullptr)
        return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr)
    {
        if (auto* component = dynamic_cast<Component*>(object))
            go = component->gameObject();
    }
    if (go == nullptr)
        return;
    if (go->transform()->parent() != nullptr)
    {
        Log::Warning("DontDestroyOnLoad only works for root objects; it stays in its scene", go);
        return;
    }
    Scene* persistent = world->sceneManager().persistentScene();
    if (go->scene() == persistent)
        return;
    // Leaves the old scene's root list before joining the persistent one, so the object is not
    // listed as a root of both. A root without a scene skips this step.
    if (Scene* current = go->scene())
        current->RemoveRoot(go);
    persistent->AddRoot(go);
}

} // namespace engine
