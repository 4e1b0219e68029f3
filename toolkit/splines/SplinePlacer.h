#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class GameObject;
} // namespace engine

namespace VQGameplay {

class Spline;

// Spawns m_density copies of an object template along a Spline when
// created, at t = 0, 1/m_density, ... (never t = 1), under itself; with
// m_faceDirection each copy looks along the spline.
class SplinePlacer : public engine::Behaviour
{
public:
    enum class DirectionVector : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5,
    };

    // Content may ask for more; this many copies are placed at most.
    static constexpr float MAX_DENSITY = 10000.0f;

    SplinePlacer();
    ~SplinePlacer() override;

    static void Reflect(engine::TypeBuilder<SplinePlacer>& type);

    void Awake() override;

    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetObjectToSpawn(engine::GameObject* original) { m_objectToSpawn = original; }
    void SetDensity(float density) { m_density = density; }
    void SetFaceDirection(bool value, DirectionVector up = DirectionVector::UP)
    {
        m_faceDirection = value;
        m_rotationDirection = up;
    }

    // The placer's own axis for a direction; zero for unknown values.
    engine::Vector3 Axis(DirectionVector direction) const;

private:
    engine::Ref<Spline> m_spline;
    // Number of copies.
    float m_density = 3.0f;
    engine::Ref<engine::GameObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

} // namespace VQGameplay
