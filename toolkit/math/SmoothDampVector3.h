/*
 * Declares a damped vector that keeps its value and speed between calls; the target is passed in
 * anew each time.
 */
#pragma once

#include "engine/math/Vector3.h"

// SmoothDampFloat on three components with one shared step.
class SmoothDampVector3
{
public:
    SmoothDampVector3(const engine::Vector3& startValue, float smoothTime);

    // Advances by one frame's time, so call it once per frame.
    engine::Vector3 SmoothDamp(const engine::Vector3& target);
    engine::Vector3 Step(const engine::Vector3& target, float deltaTime);

    // Refers to the member itself: the next step changes it, so copy it to keep an old value.
    const engine::Vector3& CurrentValue() const { return m_current; }
    const engine::Vector3& speed() const { return m_speed; }
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }

private:
    engine::Vector3 m_speed;
    engine::Vector3 m_current;
    float m_smoothTime = 0.0f;
};
