#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of curve time): inTangent shapes
// the segment arriving at the key, outTangent the segment leaving it.
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {}
};

} // namespace engine
