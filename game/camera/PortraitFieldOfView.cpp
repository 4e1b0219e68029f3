/*
 * Widens the virtual camera's vertical angle in windows narrower than the reference aspect. Awake
 * stores the authored angle once, and LateUpdate computes from that stored value, not from the
 * camera's current one, so the correction does not compound from frame to frame and a resized
 * window is followed.
 */
#include "game/camera/PortraitFieldOfView.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Grondal::Gameplay {

void PortraitFieldOfView::Awake()
{
    m_virtualCamera = GetComponent<engine::VirtualCamera>();
    if (engine::VirtualCamera* camera = m_virtualCamera.Get())
        m_authoredFieldOfView = camera->fieldOfView();
}

void PortraitFieldOfView::LateUpdate()
{
    engine::VirtualCamera* camera = m_virtualCamera.Get();
    const int height = engine::Screen::height();
    // A height of zero would divide by zero below.
    if (camera == nullptr || height <= 0)
        return;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
    camera->SetFieldOfView(FieldOfViewFor(m_authoredFieldOfView, aspect));
}

float PortraitFieldOfView::FieldOfViewFor(float authored, float aspect)
{
    if (aspect <= 0.0f || aspect >= REFERENCE_ASPECT)
        return authored;
    // tan(h / 2) = tan(v / 2) * aspect: the same h at the narrower aspect.
    const float halfTangent =
        engine::Mathf::Tan(authored * 0.5f * engine::Mathf::Deg2Rad) * REFERENCE_ASPECT / aspect;
    // With 60 authored and a square window: tan(30°) * 1.778 / 1 = 1.026, whose arctangent is
    // 45.7°, so the result is about 91.5 degrees.
    return 2.0f * engine::Mathf::Atan(halfTangent) * engine::Mathf::Rad2Deg;
}

void PortraitFieldOfView::Reflect(engine::TypeBuilder<PortraitFieldOfView>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::PortraitFieldOfView);
