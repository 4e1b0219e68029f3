#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The settings of a scene-editing tool that paints object templates onto
// surfaces. The painting belongs to the scene editor; in a running build the
// component only holds its settings and what it spawned.
class TemplatePainter : public engine::Behaviour
{
public:
    enum class HandleType : int32_t
    {
        CIRCLE = 0,
        CUBE = 1,
        SPHERE = 2,
    };
    enum class SpawnOrigin : int32_t
    {
        CENTRE = 0,
        BOTTOM = 1,
    };
    enum class RotationDirection : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        RIGHT = 4,
        LEFT = 5,
    };

    static void Reflect(engine::TypeBuilder<TemplatePainter>& type);

    std::vector<engine::Ref<engine::GameObject>> templatesToSpawn;
    std::vector<float> randomWeights;
    engine::Ref<engine::Transform> spawnParent;
    int mask = ~0;
    int layersToCheckContact = ~0;
    bool snapYToSurface = false;
    // Seconds between spawns while painting.
    float spawnTime = 0.1f;
    int maxSpawnAttempts = 10;
    bool allowOverlap = false;
    bool rotateAlignToSurface = false;
    bool noContact = false;
    engine::Vector3 spawnOffset;
    engine::Color handleColour{1.0f, 0.0f, 0.0f, 1.0f};
    HandleType handleType = HandleType::CIRCLE;
    SpawnOrigin spawnOrigin = SpawnOrigin::CENTRE;
    RotationDirection rotationDirection = RotationDirection::UP;
    bool spawnOnEdge = false;
    bool physicsOptions = false;
    bool contactOptions = false;
    bool editorOptions = true;
    bool spawnOptions = true;
    bool rotationOptions = false;
    bool info = false;
    int maxIterations = 50;
    float size = 1.0f;
    float sizeIncrease = 0.1f;
    float density = 1.0f;
    bool randomRotEnabled = false;
    bool randomRotEnabledX = false;
    bool randomRotEnabledY = false;
    bool randomRotEnabledZ = false;
    // Minimum and maximum angle, degrees.
    engine::Vector2 randomRotationX;
    engine::Vector2 randomRotationY;
    engine::Vector2 randomRotationZ;
    std::vector<engine::Ref<engine::GameObject>> spawnedChildren;
};
