#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

class ConfigParams;

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

// Blows a soldier's pre-broken pieces apart around a centre point, under a
// short explosion slow motion. The pieces are kinematic until then, and may
// be hidden (inactive objects): the fracture shows them.
class MeshFracture : public engine::Behaviour
{
public:
    void Awake() override;

    // Shows and frees every piece with an explosion impulse, schedules its
    // removal and starts the explosion slow motion. A second call does nothing.
    void Fracture();

    bool fractured() const { return m_fractured; }
    engine::Transform* centerPoint() const;
    void SetCenterPoint(engine::Transform* center);
    const std::vector<engine::Ref<engine::Rigidbody>>& fracturedPieces() const { return m_fracturedPieces; }
    void SetFracturedPieces(std::vector<engine::Ref<engine::Rigidbody>> pieces);

    static void Reflect(engine::TypeBuilder<MeshFracture>& type);

private:
    engine::Routine ExplosionSlowMotion();

    engine::Ref<engine::Transform> m_centerPoint;
    std::vector<engine::Ref<engine::Rigidbody>> m_fracturedPieces;
    std::shared_ptr<ConfigParams> m_configParams;
    bool m_fractured = false;
};

} // namespace Grondal::Gameplay
