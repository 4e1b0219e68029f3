#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Transient: valid during
// the call only; keep nothing from it but values.
struct PointerEventData
{
    // The finger id (the mouse is finger 0).
    int pointerId = 0;
    // Pixels, origin bottom-left.
    Vector2 position;
    // Movement of this event.
    Vector2 delta;
    Vector2 pressPosition;
    // What is under the pointer now: a UI element, else the object the
    // fallback (colliders) found, else null.
    GameObject* pointerCurrentRaycast = nullptr;
    // Whether pointerCurrentRaycast is a UI element.
    bool overUI = false;
    // The object that took the press (it gets the up and the click).
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
};

} // namespace engine
