#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;

// Pointer glue between the screen and the scene, seen through the main
// camera:
// - presses that no UI element takes go to the collider under the pointer
//   (the fallback every event system starts with: this module installs it
//   when the program starts; a camera, renderer or light coming alive makes
//   the World's event system);
// - scripted input's `tap-object NAME` finds the screen point of a UI
//   element or an object.
class ColliderPointer
{
public:
    // The object carrying the first collider hit by the main camera's ray
    // through the pixel: enabled colliders of active objects, on layers the
    // camera sees, between its near and far planes; triggers only when the
    // physics queries are set to hit them. Null without a camera, outside
    // the camera's rectangle, or when nothing is hit.
    static GameObject* ObjectUnderPointer(const Vector2& screenPoint);

    // The pixel where the main camera shows the named active object: the
    // middle of its own enabled collider if it has one, else its position;
    // nothing when there is no such object or camera, or the point is behind
    // the camera or off the screen (a finger cannot tap there).
    static std::optional<Vector2> LocateObject(const std::string& name);
    // What `tap-object NAME` presses: the named UI element (the centre of
    // its rectangle, topmost first), else the named scene object as
    // LocateObject finds it.
    static std::optional<Vector2> LocateTapTarget(const std::string& name);

};

} // namespace engine
