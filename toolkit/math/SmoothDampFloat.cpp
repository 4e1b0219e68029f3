/*
 * Moves a value towards a target with a spring whose speed is kept between calls. SmoothDamp feeds
 * Step the frame time, and Step updates value and speed together.
 */
#include "toolkit/math/SmoothDampFloat.h"

#include "engine/core/Time.h"

#include <algorithm>

SmoothDampFloat::SmoothDampFloat(float startValue, float smoothTime)
    : m_current(startValue), m_smoothTime(smoothTime)
{}

float SmoothDampFloat::SmoothDamp(float target)
{
    return Step(target, engine::Time::deltaTime());
}

float SmoothDampFloat::Step(float target, float deltaTime)
{
    // Keeps the division below finite for a smooth time of zero or less.
    const float smoothTime = std::max(0.0001f, m_smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = m_current - target;
    const float temp = (m_speed + omega * change) * deltaTime;
    m_speed = (m_speed - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never past the target.
    if ((target - m_current > 0.0f) == (output > target))
    {
        output = target;
        // Speed left over here would carry the next step past the target.
        m_speed = 0.0f;
    }
    m_current = output;
    return output;
}
