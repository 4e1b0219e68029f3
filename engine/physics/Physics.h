#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;

// Queries and settings of the current World's physics. Queries see every
// change made so far in the frame: a collider disabled or a transform moved
// a moment ago is already out of, or moved in, the results.
class Physics
{
public:
    static constexpr int ALL_LAYERS = ~0;
    // Debris (fragments and the like) collides with every layer but its own,
    // unless the matrix is changed.
    static constexpr int DEBRIS_LAYER = 8;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // m/s²; default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);

    // Whether queries with USE_GLOBAL see trigger colliders. Default false.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Closest hit along the ray within maxDistance, among enabled colliders
    // of active objects whose layer is in layerMask. A ray that starts inside
    // a collider does not hit it. A zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    // Every collider the ray crosses, nearest first; `hits` is cleared first.
    // Returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    // Colliders touching or inside the sphere; `colliders` is cleared first.
    static int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders,
                             int layerMask = ALL_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

    // Collision matrix over layers 0..31 (symmetric). Ignored pairs make no
    // contacts and no trigger events; queries are not affected.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

} // namespace engine
