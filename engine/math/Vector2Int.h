/*
 * Holds whole-number pairs and converts them to and from Vector2. Going to floats takes an
 * explicit cast, and coming back means choosing floor, ceiling or nearest by name, so no fraction
 * is dropped silently. The arithmetic works by component in int without overflow checks, so
 * callers must keep results in range.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 2D integer vector (grid cells, pixel sizes). == is exact.
struct Vector2Int
{
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Floats hold each integer exactly only up to 16777216; beyond that the conversion may round,
    // as 16777217 becomes 16777216.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // Index 0 is x, anything else y.
    constexpr int& operator[](int index) { return index == 0 ? x : y; }
    constexpr const int& operator[](int index) const { return index == 0 ? x : y; }

    // The sum must fit in an int, since signed overflow is undefined. Components within ±32767 are
    // sure to fit; (32768, 32768) would already need 2147483648.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

    // Flooring keeps cells the same size across the origin: (-0.5, 0.5) lands in (-1, 0), where a
    // plain cast would give (0, 0).
    static Vector2Int FloorToInt(const Vector2& v)
    {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    // Halves to even, like Mathf::RoundToInt.
    static Vector2Int RoundToInt(const Vector2& v)
    {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }

    constexpr Vector2Int& operator+=(const Vector2Int& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s)
    {
        x *= s;
        y *= s;
        return *this;
    }
};

constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(const Vector2Int& v)
{
    return {-v.x, -v.y};
}
constexpr Vector2Int operator*(const Vector2Int& v, int s)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2Int operator*(int s, const Vector2Int& v)
{
    return {v.x * s, v.y * s};
}
// Component-wise product.
constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b)
{
    return {a.x * b.x, a.y * b.y};
}
constexpr bool operator==(const Vector2Int& a, const Vector2Int& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b)
{
    return !(a == b);
}

} // namespace engine
