#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

// Stateless numeric helpers of the toolkit. Angles are degrees unless the
// name or comment says radians.
class MathHelper
{
public:
    static engine::Vector2 Abs(const engine::Vector2& v);
    static engine::Vector3 Abs(const engine::Vector3& v);
    static engine::Vector4 Abs(const engine::Vector4& v);

    // Linear remapping; inMax == inMin (to1 == from1) divides by zero, as the
    // formulas always have: callers keep the ranges apart.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // The same, then kept within [outMin, outMax] (outMin tested first).
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // A to the n in 64-bit integers (1 for n <= 0); overflow wraps around.
    static int64_t LongPower(int64_t a, int n);

    // Angle of (vec2 - vec1) from (1, 0), negative when vec2.y < vec1.y.
    static float AngleBetween(const engine::Vector2& vec1, const engine::Vector2& vec2);
    // The same on x and y, signed by z.
    static float AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2);
    // Unit direction from `from` to `target`; zero when they coincide.
    static engine::Vector3 DirectionTo(const engine::Vector3& from, const engine::Vector3& target);
    static engine::Vector3 PerpendicularVector2D(const engine::Vector3& vector, bool left);
    static engine::Vector3 RotateDirectionByAngle(const engine::Vector3& direction, float angle);
    static engine::Quaternion LookAt2D(const engine::Vector3& from, const engine::Vector3& target);
    // Radians.
    static float AngleOnCircle(const engine::Vector2& circleCenter, const engine::Vector2& pointOnCircle);
    static float AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point);
    // One frame (scaled time) of motion on a circle; radians per second.
    static engine::Vector3 MoveInCircle(const engine::Vector3& circleCenter, float radius,
                                        float angleOnCircle, float angularVelocity, bool clockWise);
    // Radians; a circle of radius 1 in the x-z plane.
    static engine::Vector3 MoveInCircleByAngle3D(const engine::Vector3& circleCenter, float startAngle,
                                                 float angle);
    static engine::Vector3 PointOnCircle(const engine::Vector3& circleCenter, float angle);
    static engine::Vector3 PointOnCircle3D(const engine::Vector3& circleCenter, float angle);
    // The x-z heading turned by `angle` radians, as a unit vector.
    static engine::Vector3 RotateByAngle(const engine::Vector3& vector, float angle);
    // Nearest below maxDistance (earlier wins a tie), or null.
    static engine::Transform* GetClosest(const engine::Vector3& referencePoint,
                                         const std::vector<engine::Transform*>& objects, float maxDistance);
    // Nearest (earlier wins a tie); negative infinities when empty.
    static engine::Vector3 GetClosest(const engine::Vector3& referencePoint,
                                      const std::vector<engine::Vector3>& objects);
    // [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // Clamped to [min, max] shifted by whole turns to lie around the angle.
    static float ClampAngle(float angle, float min, float max);
    static engine::Quaternion RoundRotation2D(const engine::Quaternion& rotation, float anglePrecision);
    static engine::Vector3 LimitMagnitude(const engine::Vector3& v, float maxMagnitude);
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);
    static engine::Color MakeRandomColour();
    // "#" + hexCode in HTML notation; transparent black when it does not parse.
    static engine::Color HexToColor(const std::string& hexCode);
    // RRGGBBAA, upper case, without "#".
    static std::string ColorToHex(const engine::Color& colour);
    // Every channel strictly closer than tolerance.
    static bool AreColoursEqual(const engine::Color& colour1, const engine::Color& colour2, float tolerance);
};
