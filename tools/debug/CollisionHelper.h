#pragma once

#include <vector>

namespace engine {
class GameObject;
}

// Placement checks for tools that spawn objects.
class CollisionHelper
{
public:
    // True when target has no collider, or when its collider overlaps the
    // collider of one of the listed objects (other than target) whose
    // position is nearer than `distance`. The overlap is that of the two
    // colliders' world boxes at their current poses, so it can report a
    // near miss of round or turned shapes as an overlap, never the reverse.
    // A listed object with a non-convex mesh collider is skipped with a log
    // line.
    static bool DoesIntersectWithOtherSpawnedObjects(const engine::GameObject* target,
                                                     const std::vector<engine::GameObject*>& objectsToCheck,
                                                     float distance);
};
