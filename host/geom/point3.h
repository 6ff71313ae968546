/*
 * A 3-D value type for positions, directions and UVW coordinates. The float, double and int
 * constructors all store floats, so mixed literals need no casts. The operator spellings ^ for
 * cross product and % for dot product have named free-function twins at the end.
 */
#pragma once
// A point or vector in space, single precision.
#include <cmath>

class Point3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Point3() = default;
    constexpr Point3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
    // Narrowing to float drops precision beyond about seven significant digits.
    constexpr Point3(double xx, double yy, double zz)
        : x(static_cast<float>(xx)), y(static_cast<float>(yy)), z(static_cast<float>(zz)) {}
    constexpr Point3(int xx, int yy, int zz)
        : x(static_cast<float>(xx)), y(static_cast<float>(yy)), z(static_cast<float>(zz)) {}

    // Index 0 is x, 1 is y, and any other value gives z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
    constexpr Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
    // Cross product, as the host writes it.
    constexpr Point3 operator^(const Point3& p) const {
        // Right-handed: (1,0,0) ^ (0,1,0) = (0,0,1). The result is perpendicular to both inputs,
        // and its length is the area of the parallelogram they span.
        return {y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x};
    }
    // Dot product, as the host writes it.
    constexpr float operator%(const Point3& p) const { return x * p.x + y * p.y + z * p.z; }
    Point3& operator+=(const Point3& p) { x += p.x; y += p.y; z += p.z; return *this; }
    Point3& operator-=(const Point3& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
    Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    Point3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
    constexpr bool operator==(const Point3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Skips the square root, which is enough for comparing lengths.
    float LengthSquared() const { return x * x + y * y + z * z; }
    // The unit vector; the zero vector stays zero.
    Point3 Normalize() const {
        float len = Length();
        // (0,3,4) has length 5 and becomes (0,0.6,0.8).
        return len == 0.0f ? *this : *this / len;
    }
};

inline constexpr Point3 operator*(float f, const Point3& p) { return p * f; }
inline float Length(const Point3& p) { return p.Length(); }
inline Point3 Normalize(const Point3& p) { return p.Normalize(); }
// Performs the same computation as Normalize.
inline Point3 FNormalize(const Point3& p) { return p.Normalize(); }
inline constexpr float DotProd(const Point3& a, const Point3& b) { return a % b; }
// Argument order matters: CrossProd(b, a) is the negation of CrossProd(a, b).
inline constexpr Point3 CrossProd(const Point3& a, const Point3& b) { return a ^ b; }
