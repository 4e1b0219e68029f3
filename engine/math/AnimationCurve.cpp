/*
 * Builds float curves from keyframes and samples them by cubic Hermite interpolation. The
 * constructor and the factories pass their keys through AddKey, which keeps m_keys sorted with
 * distinct times. Evaluate relies on that order for its binary search and on the distinct times
 * for a segment length that is not zero.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys)
{
    m_keys.reserve(keys.size());
    for (const Keyframe& key : keys)
    {
        AddKey(key);
    }
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (std::isnan(key.time))
    {
        return -1;
    }
    // Finds the first key that is not earlier than the new one, so a duplicate time can only sit
    // at this spot and inserting here keeps the order. NaN must be rejected before this, since it
    // compares false with every time.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_keys.end() && at->time == key.time)
    {
        return -1;
    }
    // Separate statement: insert may reallocate, so begin() must be read after it.
    const auto inserted = m_keys.insert(at, key);
    return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe(time, value));
}

float AnimationCurve::Evaluate(float t) const
{
    if (m_keys.empty())
    {
        return 0.0f;
    }
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // Negated comparisons so that NaN takes the first exit instead of searching.
    if (!(t > first.time))
    {
        return first.value;
    }
    if (!(t < last.time))
    {
        return last.value;
    }

    // first.time < t < last.time, so both neighbours exist.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                        [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights h00 and h01 sum to 1 and blend the two values, while h10 and h11 add the pull of
    // the tangents. At s = 0.5 the four are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time; the Hermite basis works on s in 0..1, hence the dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero, so the slope falls back to 0; AddKey then drops the second
    // key.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

} // namespace engine
