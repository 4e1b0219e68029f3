#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Every engine object owns a slot in one process-wide table. A slot's
// generation changes when its object dies, which is how Ref<T> detects
// stale handles without dereferencing them.
struct ObjectHandle
{
    uint32_t index = 0;
    uint32_t generation = 0;
};

class ObjectTable
{
public:
    static ObjectHandle Acquire(class Object* object);
    static void Release(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle)
    {
        return handle.index < s_slots.size() && s_slots[handle.index].generation == handle.generation &&
               s_slots[handle.index].object != nullptr;
    }

private:
    struct Slot
    {
        uint32_t generation = 1;
        class Object* object = nullptr;
    };
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_free;
};

class Object
{
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Unique for the process; never reused.
    int32_t GetInstanceID() const { return m_instanceId; }
    ObjectHandle handle() const { return m_handle; }

    // Takes effect at the end of the frame (after late update, before the
    // next frame's scene loads). With a delay, counts scaled seconds.
    // Destroying something already gone or already doomed does nothing.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* object);
    // Moves a root object and its hierarchy into the scene that outlives
    // scene loads. Non-root objects stay in their scene.
    static void DontDestroyOnLoad(Object* object);

    bool isDestroyRequested() const { return m_destroyRequested; }

protected:
    friend class World;
    bool m_destroyRequested = false;
    // Inside its teardown: destroying it again from a callback is a no-op.
    bool m_tearingDown = false;

private:
    std::string m_name;
    int32_t m_instanceId = 0;
    ObjectHandle m_handle;
};

} // namespace engine
