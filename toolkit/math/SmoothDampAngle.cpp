/*
 * Re-aims the target so that it lies at most half a turn from the stored angle, then leaves the
 * damping to Step.
 */
#include "toolkit/math/SmoothDampAngle.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

SmoothDampAngle::SmoothDampAngle(float startValue, float smoothTime) : SmoothDampFloat(startValue, smoothTime)
{}

float SmoothDampAngle::SmoothDamp(float target)
{
    const float difference = target - m_current;
    float d = engine::Mathf::Clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    // From 350 to 10, the difference of -340 wraps to 20, so Step aims at 370.
    if (d > 180.0f)
        d -= 360.0f;
    return Step(m_current + d, engine::Time::deltaTime());
}
