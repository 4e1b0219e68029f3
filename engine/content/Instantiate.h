#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <concepts>

namespace engine {

// Copies an object and its sub-tree: names (the copy's root is called
// "<name>(Clone)"), tags, layers, activeSelf flags, local transform values,
// and every component of a registered type with its registered fields.
// References into the copied sub-tree point at the copies; references
// elsewhere stay as they are. Components of unregistered types are left out
// (one log line each). Each copied component's OnAfterCopy runs, then the
// copy comes alive: Awake and OnEnable have run when Instantiate returns
// (Start comes in the frame loop). A copy of an inactive object stays
// dormant until activated.
//
// The copy goes under `parent`, or becomes a root of the active scene.
// Without a parent it takes the original's world pose; with one it keeps the
// original's local values, or its world pose when worldPositionStays.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// At a world position and rotation (the local scale is the original's).
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's object; returns the copy of that component (null
// when its type is not registered).
Component* InstantiateComponent(Component* original, Transform* parent = nullptr,
                                bool worldPositionStays = false);
Component* InstantiateComponent(Component* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent = nullptr);

template <typename T>
requires std::derived_from<T, Component> T* Instantiate(T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false)
{
    return dynamic_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

template <typename T>
requires std::derived_from<T, Component> T*
Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr)
{
    return dynamic_cast<T*>(InstantiateComponent(original, position, rotation, parent));
}

} // namespace engine
