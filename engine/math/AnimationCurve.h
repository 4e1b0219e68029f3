#pragma once

#include "engine/math/Keyframe.h"

#include <vector>

namespace engine {

// A float curve over time: keys joined by cubic Hermite segments, each shaped by the out-tangent of
// its left key and the in-tangent of its right key. Outside its keys the curve holds the first and
// last values. Copies are independent; evaluating never changes the curve.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys may come in any order; a key at the time of an earlier one is dropped (see AddKey).
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // Inserts the key in time order and returns its index. Returns -1 and changes nothing when a key
    // already sits at that time or the time is NaN: two keys at one time would leave a segment of
    // zero length.
    int AddKey(const Keyframe& key);
    // A key with zero tangents.
    int AddKey(float time, float value);

    // Sorted by time, times distinct.
    const std::vector<Keyframe>& keys() const { return m_keys; }
    // The number of keys.
    int length() const { return static_cast<int>(m_keys.size()); }

    // No keys: 0. One key: its value. At or before the first key: the first value; at or after the
    // last key: the last value (a NaN time reads the first value).
    float Evaluate(float t) const;

    // A straight line: both tangents are the slope. Equal times give one key (timeStart, valueStart).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Zero tangents at both ends: starts and ends at rest.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
