#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
} // namespace engine

namespace Grondal::Gameplay {

// Keeps the stage in view in narrow windows: below the reference aspect
// (16:9 landscape) the virtual camera on the same object gets the vertical
// field of view that keeps the horizontal one of that reference, so a phone
// held upright sees as wide a stage as a landscape screen. At the reference
// aspect or wider, the authored field of view stands.
class PortraitFieldOfView : public engine::Behaviour
{
public:
    static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;

    void Awake() override;
    void LateUpdate() override;

    // The vertical field of view, in degrees, for a window of this aspect
    // (width / height) when `authored` is the vertical one at the reference.
    static float FieldOfViewFor(float authored, float aspect);

    static void Reflect(engine::TypeBuilder<PortraitFieldOfView>& type);

private:
    engine::Ref<engine::VirtualCamera> m_virtualCamera;
    // The vertical field of view set in the scene.
    float m_authoredFieldOfView = 0.0f;
};

} // namespace Grondal::Gameplay
