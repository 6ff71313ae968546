/*
 * A 2-D value type with component-wise arithmetic, lengths and a dot product, used for planar
 * coordinates.
 */
#pragma once
// A point or vector in the plane, single precision.
#include <cmath>

class Point2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point2() = default;
    constexpr Point2(float xx, float yy) : x(xx), y(yy) {}

    // Index 0 gives x; every other index, not only 1, gives y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Point2 operator+(const Point2& p) const { return {x + p.x, y + p.y}; }
    constexpr Point2 operator-(const Point2& p) const { return {x - p.x, y - p.y}; }
    constexpr Point2 operator-() const { return {-x, -y}; }
    constexpr Point2 operator*(float f) const { return {x * f, y * f}; }
    // Division by zero follows float rules, giving infinities or NaN rather than an error.
    constexpr Point2 operator/(float f) const { return {x / f, y / f}; }
    Point2& operator+=(const Point2& p) { x += p.x; y += p.y; return *this; }
    Point2& operator-=(const Point2& p) { x -= p.x; y -= p.y; return *this; }
    Point2& operator*=(float f) { x *= f; y *= f; return *this; }
    constexpr bool operator==(const Point2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths.
    float LengthSquared() const { return x * x + y * y; }
};

inline constexpr Point2 operator*(float f, const Point2& p) { return p * f; }
inline float Length(const Point2& p) { return p.Length(); }
// The unit vector; the zero vector stays zero.
inline Point2 Normalize(const Point2& p) {
    float len = p.Length();
    // A length of exactly zero returns the input; (3,4) has length 5 and becomes (0.6,0.8).
    return len == 0.0f ? p : p / len;
}
// (1,2)·(3,4) = 11; the result is zero when the vectors are perpendicular.
inline constexpr float DotProd(const Point2& a, const Point2& b) { return a.x * b.x + a.y * b.y; }
