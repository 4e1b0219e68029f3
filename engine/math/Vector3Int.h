/*
 * Integer counterpart of Vector3: exact component arithmetic, plus the conversions between the two
 * types. Going to Vector3 is an explicit cast, while coming back means choosing floor, ceiling or
 * nearest. Arithmetic stays in int throughout, so results must fit its range; only magnitude()
 * leaves it, converting the squared length to float before the root.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 3D integer vector (grid cells). == is exact.
struct Vector3Int
{
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    // z keeps its member initialiser, 0.
    constexpr Vector3Int(int x, int y) : x(x), y(y) {}
    // A float holds every integer exactly only up to 2^24, so larger cells can shift: 16777217
    // becomes 16777216.
    constexpr explicit operator Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // Index 0 is x, 1 is y, anything else z.
    constexpr int& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    constexpr const int& operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    // The sum is formed in int and must not overflow. With three equal components the limit is
    // 26754, whose squares add up to 2147329548; 26755 already exceeds the largest int.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

    // Floor goes towards negative infinity, so cells keep the same width across zero: (-0.5, 1.5,
    // 2) gives (-1, 1, 2), where a plain cast would turn -0.5 into 0.
    static Vector3Int FloorToInt(const Vector3& v)
    {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    // The same (-0.5, 1.5, 2) gives (0, 2, 2) here.
    static Vector3Int CeilToInt(const Vector3& v)
    {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    // Halves to even, like Mathf::RoundToInt.
    static Vector3Int RoundToInt(const Vector3& v)
    {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    constexpr Vector3Int& operator+=(const Vector3Int& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(const Vector3Int& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(const Vector3Int& v)
{
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3Int operator*(const Vector3Int& v, int s)
{
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3Int operator*(int s, const Vector3Int& v)
{
    return {v.x * s, v.y * s, v.z * s};
}
// Component-wise product.
constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr bool operator==(const Vector3Int& a, const Vector3Int& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b)
{
    return !(a == b);
}

} // namespace engine
