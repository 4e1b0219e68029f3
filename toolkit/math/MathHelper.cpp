/*
 * Collects small helpers for remapping numbers, measuring and limiting angles, moving on circles,
 * finding the nearest point and handling colours. No state is kept between calls, but MoveInCircle
 * reads the frame time and MakeRandomColour draws from the engine's random generator. Units differ
 * between groups: AngleBetween and the rotation helpers work in degrees, the circle helpers in
 * radians, so convert before passing a result from one group to the other.
 */
#include "toolkit/math/MathHelper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <cmath>
#include <limits>

engine::Vector2 MathHelper::Abs(const engine::Vector2& v)
{
    return {std::fabs(v.x), std::fabs(v.y)};
}

engine::Vector3 MathHelper::Abs(const engine::Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

engine::Vector4 MathHelper::Abs(const engine::Vector4& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    // Mapping 5 from 0..10 to 100..200 gives 5 * 100 / 10 + 100 = 150. Input outside the range
    // extrapolates: 15 gives 250.
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // outMin is taken as the lower bound, so callers must pass outMin <= outMax.
    if (mapped < outMin)
        return outMin;
    if (mapped > outMax)
        return outMax;
    return mapped;
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2)
{
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

int64_t MathHelper::LongPower(int64_t a, int n)
{
    // Unsigned arithmetic wraps by definition; signed overflow would not.
    uint64_t result = 1;
    const uint64_t base = static_cast<uint64_t>(a);
    // Takes n multiplications, so the cost grows with the exponent. Negative bases work through
    // the wrap-around: (-2) to the 3 comes back as -8.
    for (int i = 0; i < n; ++i)
        result *= base;
    return static_cast<int64_t>(result);
}

namespace {

float UnsignedAngleFromRight(float x, float y)
{
    // The other vector is (1, 0) with length 1, so this length alone is the divisor of the cosine.
    // Vectors too short to have a direction give 0.
    const float product = std::sqrt(x * x + y * y);
    if (product < 1e-15f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where the arc cosine would be NaN.
    const float cosine = engine::Mathf::Clamp(x / product, -1.0f, 1.0f);
    return engine::Mathf::Acos(cosine) * engine::Mathf::Rad2Deg;
}

} // namespace

float MathHelper::AngleBetween(const engine::Vector2& vec1, const engine::Vector2& vec2)
{
    const engine::Vector2 d = vec2 - vec1;
    const float angle = UnsignedAngleFromRight(d.x, d.y);
    // The arc cosine covers only 0 to 180, so the sign tells the lower half apart: from (0, 0) to
    // (0, -2) is 90 unsigned and -90 here.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2)
{
    const engine::Vector3 d = vec2 - vec1;
    const float angle = UnsignedAngleFromRight(d.x, d.y);
    return vec2.z < vec1.z ? -angle : angle;
}

engine::Vector3 MathHelper::DirectionTo(const engine::Vector3& from, const engine::Vector3& target)
{
    const engine::Vector3 d = target - from;
    const float length = d.magnitude();
    // Guards the division when both points coincide.
    if (length == 0.0f)
        return engine::Vector3::zero();
    return d / length;
}

engine::Vector3 MathHelper::PerpendicularVector2D(const engine::Vector3& vector, bool left)
{
    // The result keeps the length of the x-y part and drops z. For (1, 0, 0), left gives (0, -1,
    // 0) and otherwise (0, 1, 0).
    return left ? engine::Vector3(vector.y, -vector.x, 0.0f) : engine::Vector3(-vector.y, vector.x, 0.0f);
}

engine::Vector3 MathHelper::RotateDirectionByAngle(const engine::Vector3& direction, float angle)
{
    // Turns about the z axis by degrees, so a direction in the x-y plane stays in it.
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::forward()) * direction;
}

engine::Quaternion MathHelper::LookAt2D(const engine::Vector3& from, const engine::Vector3& target)
{
    // The angle is taken from target back to from, then shifted by 90 degrees. A target straight
    // above gives atan2(-1, 0) = -90 and a z rotation of -180; one to the right gives 180 - 90 =
    // 90.
    const float angle = engine::Mathf::Atan2(from.y - target.y, from.x - target.x) * engine::Mathf::Rad2Deg;
    return engine::Quaternion::Euler(0.0f, 0.0f, angle - 90.0f);
}

float MathHelper::AngleOnCircle(const engine::Vector2& circleCenter, const engine::Vector2& pointOnCircle)
{
    return engine::Mathf::Atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point)
{
    // Measures in the x-z plane and ignores height, matching PointOnCircle3D.
    return engine::Mathf::Atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

engine::Vector3 MathHelper::MoveInCircle(const engine::Vector3& circleCenter, float radius,
                                         float angleOnCircle, float angularVelocity, bool clockWise)
{
    const float sign = clockWise ? -1.0f : 1.0f;
    // The new angle is not returned, so the caller must advance its own or recover it with
    // AngleOnCircle. At 2 radians per second a 0.5 s frame adds 1 radian, or subtracts 1 when
    // clockWise is set.
    const float theta = angleOnCircle + sign * angularVelocity * engine::Time::deltaTime();
    return {circleCenter.x + radius * engine::Mathf::Cos(theta),
            circleCenter.y + radius * engine::Mathf::Sin(theta), 0.0f};
}

engine::Vector3 MathHelper::MoveInCircleByAngle3D(const engine::Vector3& circleCenter, float startAngle,
                                                  float angle)
{
    const float theta = startAngle + angle;
    // The height is set to 0 rather than taken from circleCenter, so callers that need another y
    // must add it.
    return {circleCenter.x + engine::Mathf::Cos(theta), 0.0f, circleCenter.z + engine::Mathf::Sin(theta)};
}

engine::Vector3 MathHelper::PointOnCircle(const engine::Vector3& circleCenter, float angle)
{
    return {circleCenter.x + engine::Mathf::Cos(angle), circleCenter.y + engine::Mathf::Sin(angle), 0.0f};
}

engine::Vector3 MathHelper::PointOnCircle3D(const engine::Vector3& circleCenter, float angle)
{
    return {circleCenter.x + engine::Mathf::Cos(angle), 0.0f, circleCenter.z + engine::Mathf::Sin(angle)};
}

engine::Vector3 MathHelper::RotateByAngle(const engine::Vector3& vector, float angle)
{
    // Length and height of the input are lost. A zero vector has heading atan2(0, 0) = 0, so the
    // result then points along angle itself.
    const float theta = engine::Mathf::Atan2(vector.z, vector.x) + angle;
    return {engine::Mathf::Cos(theta), 0.0f, engine::Mathf::Sin(theta)};
}

engine::Transform* MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                          const std::vector<engine::Transform*>& objects, float maxDistance)
{
    engine::Transform* best = nullptr;
    // Starting from the limit lets one strict comparison both enforce maxDistance and track the
    // nearest; an object exactly at the limit is not chosen.
    float bestDistance = maxDistance;
    for (engine::Transform* candidate : objects)
    {
        if (candidate == nullptr)
            continue;
        const float distance = engine::Vector3::Distance(referencePoint, candidate->position());
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

engine::Vector3 MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                       const std::vector<engine::Vector3>& objects)
{
    const float inf = std::numeric_limits<float>::infinity();
    engine::Vector3 best(-inf, -inf, -inf);
    float bestDistance = inf;
    for (const engine::Vector3& point : objects)
    {
        // Squared distances order points just as distances do and save the square root.
        const float distance = (point - referencePoint).sqrMagnitude();
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

float MathHelper::NormalizeAngle(float eulerAngle)
{
    // fmod keeps the sign of its input, hence the correction below: -30 stays -30 and becomes 330,
    // while 750 becomes 30.
    float angle = std::fmod(eulerAngle, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

float MathHelper::ClampAngle(float angle, float min, float max)
{
    // Counts the whole turns between the angle and the window centred on the middle of the range.
    // For 300 with limits -30 and 30, floor(480 / 360) = 1, so the limits become 330 and 390 and
    // the result is 330. The result is not brought back into 0..360.
    const float turns = std::floor((angle - ((min + max) / 2.0f - 180.0f)) / 360.0f);
    // An infinite angle would make the shifted limits infinite too; with no shift it clamps to min
    // or max.
    const float k = std::isinf(turns) ? 0.0f : turns * 360.0f;
    return engine::Mathf::Clamp(angle, k + min, k + max);
}

engine::Quaternion MathHelper::RoundRotation2D(const engine::Quaternion& rotation, float anglePrecision)
{
    const float z = NormalizeAngle(rotation.eulerAngles().z);
    const float lower = std::floor(z / anglePrecision) * anglePrecision;
    const float upper = std::ceil(z / anglePrecision) * anglePrecision;
    // A tie goes up: with a precision of 45, 22.5 becomes 45. Rounding 350 gives 360, the same
    // rotation as 0. The x and y rotations are discarded, and anglePrecision must not be zero.
    const float rounded = (z - lower) < (upper - z) ? lower : upper;
    return engine::Quaternion::Euler(0.0f, 0.0f, rounded);
}

engine::Vector3 MathHelper::LimitMagnitude(const engine::Vector3& v, float maxMagnitude)
{
    // Comparing squares avoids a square root for vectors already within the limit. Beyond it the
    // direction is kept: (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0).
    if (v.sqrMagnitude() <= maxMagnitude * maxMagnitude)
        return v;
    return engine::Vector3::Normalize(v) * maxMagnitude;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue)
{
    // Clamps the position between the keys rather than the result, so descending values or keys
    // work as well. Key 15 between 10 and 20 with values 0 to 4 gives 2. The two keys must differ.
    return minValue + (maxValue - minValue) * engine::Mathf::Clamp01((key - minKey) / (maxKey - minKey));
}

engine::Color MathHelper::MakeRandomColour()
{
    // Hue stops at 0.8 of the colour circle, leaving out the stretch from magenta back to red; the
    // high brightness range below avoids dark colours.
    const float h = engine::Random::Range(0.0f, 0.8f);
    const float s = engine::Random::Range(0.5f, 0.8f);
    const float v = engine::Random::Range(0.8f, 1.0f);
    engine::Color colour = engine::Color::HSVToRGB(h, s, v);
    colour.a = 1.0f;
    return colour;
}

engine::Color MathHelper::HexToColor(const std::string& hexCode)
{
    engine::Color colour;
    if (engine::ColorUtility::TryParseHtmlString("#" + hexCode, colour))
        return colour;
    return engine::Color::clear();
}

std::string MathHelper::ColorToHex(const engine::Color& colour)
{
    return engine::ColorUtility::ToHtmlStringRGBA(colour);
}

bool MathHelper::AreColoursEqual(const engine::Color& colour1, const engine::Color& colour2, float tolerance)
{
    // The comparison is strict and includes alpha, so a tolerance of 0 reports even identical
    // colours as different.
    return std::fabs(colour1.r - colour2.r) < tolerance && std::fabs(colour1.g - colour2.g) < tolerance &&
           std::fabs(colour1.b - colour2.b) < tolerance && std::fabs(colour1.a - colour2.a) < tolerance;
}
