#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class Spline;
class Transform;
} // namespace engine

// Lines an engine spline with decoration: one start and one end template at
// the two ends, and middle templates every m_spacing world units, in pairs
// m_splineSeparation to either side of the path. Instances are kept and
// reused in order on the next pass, and each is set down on the ground below
// it (m_groundCollisionLayer). Runs again whenever the spline changes.
class SplinePopulator : public engine::Behaviour
{
public:
    // A pass places at most this many instances (a spacing far below the
    // spline's length would otherwise ask for millions); it logs when it stops.
    static constexpr int MAX_INSTANCES = 10000;

    SplinePopulator();
    ~SplinePopulator() override;

    static void Reflect(engine::TypeBuilder<SplinePopulator>& type);

    // Fills an empty spline from the children and an empty root with its own
    // transform.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One pass; with destroyInstances every kept instance goes first. A
    // spacing of 0 or less places no middle decoration.
    void UpdatePopulation(bool destroyInstances);

    const std::vector<engine::Ref<engine::GameObject>>& instances() const { return m_instances; }
    int instanceCount() const { return m_instanceCount; }

    void SetSpline(engine::Spline* spline);
    void SetSpacing(float spacing) { m_spacing = spacing; }
    void SetSplineSeparation(float separation) { m_splineSeparation = separation; }
    void SetGroundCollisionLayer(int mask) { m_groundCollisionLayer = mask; }
    void SetStartTemplates(std::vector<engine::Ref<engine::GameObject>> templates);
    void SetEndTemplates(std::vector<engine::Ref<engine::GameObject>> templates);
    void SetMiddleTemplates(std::vector<engine::Ref<engine::GameObject>> templates);

private:
    void OnSplineRefresh(engine::Spline* spline);
    void PlaceAtDistance(const std::vector<engine::Ref<engine::GameObject>>& templates, float distance,
                         float separation);
    void Place(engine::GameObject* original, const engine::Vector3& position,
               const engine::Quaternion& rotation);
    engine::GameObject* NextInstance(engine::GameObject* original);
    void SetOnGround(engine::GameObject* instance) const;
    void Hook();
    void Unhook();

    engine::Ref<engine::Spline> m_curvySpline;
    engine::Ref<engine::Transform> m_populateRoot;
    // World units to either side of the path.
    float m_splineSeparation = 1.0f;
    // World units along the path between middle decorations.
    float m_spacing = 1.0f;
    int m_groundCollisionLayer = ~0;
    std::vector<engine::Ref<engine::GameObject>> m_startTemplates;
    std::vector<engine::Ref<engine::GameObject>> m_endTemplates;
    std::vector<engine::Ref<engine::GameObject>> m_middleTemplates;
    std::vector<engine::Ref<engine::GameObject>> m_instances;
    int m_instanceCount = 0;
    engine::Ref<engine::Spline> m_hooked;
};
