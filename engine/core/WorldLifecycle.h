#pragma once

#include "engine/core/World.h"

#include <cstdint>

namespace engine {

// The World's lifecycle plumbing, for the engine's core (GameObject, Component, Object,
// SceneManager) and its content builder only: game code creates, activates and destroys objects
// through GameObject and Object, which call these. scripts/check-layers keeps this header inside
// engine/core and engine/content.
class WorldLifecycle
{
public:
    // Awake and OnEnable for a dormant sub-tree (built by content, or made by CreateDormant).
    static void BringAlive(World& world, GameObject* root) { world.BringAlive(root); }
    // A component of an object active in hierarchy became enabled (or came alive) or disabled.
    static void ActivateComponent(World& world, Component* component) { world.ActivateComponent(component); }
    static void DeactivateComponent(World& world, Component* component)
    {
        world.DeactivateComponent(component);
    }
    // Destruction at the end of the frame, or after delaySeconds of scaled time.
    static void RequestDestroy(World& world, Object* object, float delaySeconds)
    {
        world.RequestDestroy(object, delaySeconds);
    }
    static void DestroyImmediate(World& world, Object* object) { world.DestroyImmediate(object); }
    // Orders objects and components by creation (render order, lifecycle order).
    static uint64_t NextCreationOrder(World& world) { return world.NextCreationOrder(); }
    // A GameObject of the sub-tree became inactive in hierarchy.
    static void OnObjectDeactivated(World& world, GameObject* object) { world.OnObjectDeactivated(object); }
};

} // namespace engine
