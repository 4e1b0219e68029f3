/*
 * Turns an existing object into a live copy placed in the world. The overloads lead to one
 * internal function, which picks a scene or parent, has ObjectCopier make a dormant copy, gives it
 * its pose and name, and only then runs callbacks. The component versions also request the
 * copier's map from originals to copies, to find the counterpart of the component they were given.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ObjectCopier.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

namespace engine {

namespace {

// An optional world pose. Both pointers are set or both are null: Copy tests only position, then
// dereferences both.
struct Pose
{
    const Vector3* position = nullptr;
    const Quaternion* rotation = nullptr;
};

GameObject* Copy(GameObject* original, Transform* parent, bool worldPositionStays, Pose pose,
                 ObjectCopier::CopyMap* map)
{
    if (original == nullptr)
    {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    World& world = World::Current();
    // Stays null when there is a parent; only a root needs the active scene.
    Scene* scene = nullptr;
    if (parent == nullptr)
    {
        scene = world.sceneManager().GetActiveScene();
        if (scene == nullptr)
        {
            Log::Error("Instantiate: there is no active scene to put the copy in", original);
            return nullptr;
        }
    }
    // Read before copying: the copy may go under the original itself.
    const Transform* from = original->transform();
    const Vector3 worldPosition = from->position();
    const Quaternion worldRotation = from->rotation();
    const Vector3 worldScale = from->lossyScale();

    std::vector<Component*> copies;
    GameObject* copy = ObjectCopier::CopyDormant(original, scene, parent, copies, map);
    Transform* to = copy->transform();
    if (pose.position != nullptr)
    {
        to->SetPositionAndRotation(*pose.position, *pose.rotation);
    }
    else if (parent == nullptr)
    {
        // A root's local values are its world values. The original's own local position would not
        // do if it has a parent: local x 1 under an unrotated, unscaled parent at x 10 means 11.
        to->SetLocalPositionAndRotation(worldPosition, worldRotation);
        to->SetLocalScale(worldScale);
    }
    else if (worldPositionStays)
    {
        to->SetPositionAndRotation(worldPosition, worldRotation);
        const Vector3 parentScale = parent->lossyScale();
        // Local scale is world scale over parent scale, so 6 under a parent of 3 gives 2. A zero
        // parent axis gives 0 instead of an infinity or NaN.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        to->SetLocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)));
    }
    copy->SetName(original->name() + "(Clone)");

    // Pose and name are set before the first callback, and the whole OnAfterCopy loop finishes
    // before BringAlive starts.
    for (Component* component : copies)
        component->OnAfterCopy();
    WorldLifecycle::BringAlive(world, copy);
    return copy;
}

Component* CopyOf(Component* original, GameObject* copy, const ObjectCopier::CopyMap& map)
{
    if (copy == nullptr)
        return nullptr;
    // The copier leaves unregistered types out, so the original may have no entry.
    auto it = map.find(original);
    return it == map.end() ? nullptr : dynamic_cast<Component*>(it->second);
}

} // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays)
{
    return Copy(original, parent, worldPositionStays, Pose{}, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    return Copy(original, parent, false, Pose{&position, &rotation}, nullptr);
}

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays)
{
    // Checked here because original is dereferenced before Copy can make its own null check.
    if (original == nullptr)
    {
        Log::Error("Instantiate: the component to copy is null");
        return nullptr;
    }
    ObjectCopier::CopyMap map;
    GameObject* copy = Copy(original->gameObject(), parent, worldPositionStays, Pose{}, &map);
    return CopyOf(original, copy, map);
}

Component* InstantiateComponent(Component* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent)
{
    if (original == nullptr)
    {
        Log::Error("Instantiate: the component to copy is null");
        return nullptr;
    }
    ObjectCopier::CopyMap map;
    GameObject* copy = Copy(original->gameObject(), parent, false, Pose{&position, &rotation}, &map);
    return CopyOf(original, copy, map);
}

} // namespace engine
