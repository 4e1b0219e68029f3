#pragma once

#include "engine/core/GameObject.h"

// A component lookup that falls back to the parents.
class SceneObjectExtensions
{
public:
    // T on the object itself, else on the nearest parent that has one
    // (active or not); null when no ancestor has one.
    template <typename T> static T* GetComponentInSelfOrFirstParent(const engine::GameObject* object)
    {
        for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
             t = t->parent())
        {
            if (T* found = t->gameObject()->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
};
