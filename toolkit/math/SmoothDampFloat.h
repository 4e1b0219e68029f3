#pragma once

// A critically damped spring towards a moving target, one step per frame of
// scaled time, without a speed limit. The speed starts at zero.
class SmoothDampFloat
{
public:
    // smoothTime: seconds to settle, roughly; at least 0.0001 is used.
    SmoothDampFloat(float startValue, float smoothTime);
    virtual ~SmoothDampFloat() = default;

    // One frame towards target; returns the new value.
    virtual float SmoothDamp(float target);
    // The same with an explicit frame time, in seconds.
    float Step(float target, float deltaTime);

    float CurrentValue() const { return m_current; }
    float speed() const { return m_speed; }
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }

protected:
    float m_speed = 0.0f;
    float m_current = 0.0f;
    float m_smoothTime = 0.0f;
};
