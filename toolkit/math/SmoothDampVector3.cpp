/*
 * Damps a vector towards a target with the spring of SmoothDampFloat. One decay factor serves the
 * three components, and the overshoot test looks at the whole vector, so the axes stop together.
 */
#include "toolkit/math/SmoothDampVector3.h"

#include "engine/core/Time.h"

#include <algorithm>

SmoothDampVector3::SmoothDampVector3(const engine::Vector3& startValue, float smoothTime)
    : m_current(startValue), m_smoothTime(smoothTime)
{}

engine::Vector3 SmoothDampVector3::SmoothDamp(const engine::Vector3& target)
{
    return Step(target, engine::Time::deltaTime());
}

engine::Vector3 SmoothDampVector3::Step(const engine::Vector3& target, float deltaTime)
{
    const float smoothTime = std::max(0.0001f, m_smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = m_current - target;
    const engine::Vector3 temp = (m_speed + omega * change) * deltaTime;
    m_speed = (m_speed - omega * temp) * e;
    engine::Vector3 output = target + (change + temp) * e;
    // Past the target along the approach: stop on it.
    if (engine::Vector3::Dot(target - m_current, output - target) > 0.0f)
    {
        // The two vectors agree in direction once the output lies beyond the target: from x = 0 to
        // 10, an output of 11 gives 10 * 1 > 0. Sideways drift alone gives 0 and is kept.
        output = target;
        m_speed = engine::Vector3::zero();
    }
    m_current = output;
    return output;
}
