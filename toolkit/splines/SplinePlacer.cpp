/*
 * Places the copies in a single pass when the component wakes. A missing spline or template is
 * logged and ends the pass, a density that is not positive ends it silently, and one above the
 * maximum is logged and cut. The loop then walks t in equal steps and spawns one copy at each.
 */
#include "toolkit/splines/SplinePlacer.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/splines/Spline.h"

#include <string>

namespace VQGameplay {

SplinePlacer::SplinePlacer() = default;
SplinePlacer::~SplinePlacer() = default;

void SplinePlacer::Reflect(engine::TypeBuilder<SplinePlacer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_spline", &SplinePlacer::m_spline);
    type.Field("m_density", &SplinePlacer::m_density);
    type.Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn);
    type.Field("m_faceDirection", &SplinePlacer::m_faceDirection);
    type.Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
}

engine::Vector3 SplinePlacer::Axis(DirectionVector direction) const
{
    switch (direction)
    {
    case DirectionVector::UP:
        return transform()->up();
    case DirectionVector::DOWN:
        return -transform()->up();
    case DirectionVector::FORWARD:
        return transform()->forward();
    case DirectionVector::BACKWARD:
        return -transform()->forward();
    case DirectionVector::LEFT:
        return -transform()->right();
    case DirectionVector::RIGHT:
        return transform()->right();
    }
    // An enum with a fixed underlying type can hold numbers that match no case; those end here.
    return engine::Vector3::zero();
}

void SplinePlacer::Awake()
{
    Spline* spline = m_spline.Get();
    engine::GameObject* original = m_objectToSpawn.Get();
    if (spline == nullptr)
    {
        engine::Log::Error("Spline is null", gameObject());
        return;
    }
    if (original == nullptr)
    {
        engine::Log::Error("Object to spawn on spline is null", gameObject());
        return;
    }
    // The negated test also stops NaN.
    if (!(m_density > 0.0f))
        return;
    float density = m_density;
    // Infinity is cut here too; without that the loop below would have no end to reach.
    if (density > MAX_DENSITY)
    {
        engine::Log::Error("Spline placer density " + std::to_string(m_density) + " is above " +
                               std::to_string(static_cast<int>(MAX_DENSITY)) + "; placing that many",
                           gameObject());
        density = MAX_DENSITY;
    }
    const float step = 1.0f / density;
    float t = 0.0f;
    // The count decides the end, so rounding in t cannot add or drop a copy. Density 3 gives t =
    // 0, 1/3 and 2/3; density 2.5 gives three copies, at 0, 0.4 and 0.8.
    for (int k = 0; static_cast<float>(k) < density; ++k)
    {
        engine::GameObject* copy =
            engine::Instantiate(original, spline->GetPoint(t), engine::Quaternion::identity(), transform());
        if (m_faceDirection)
            copy->transform()->LookAt(transform()->localPosition() + spline->GetVelocity(t),
                                      Axis(m_rotationDirection));
        t += step;
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SplinePlacer);
