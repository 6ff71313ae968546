/*
 * Colour arithmetic works channel by channel and treats alpha like the others, so sums and scales
 * change coverage too.
 */
#pragma once
// A colour with alpha, each channel a float where 1 is full intensity.
class AColor {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr AColor() = default;
    // Alpha defaults to 1 here, whereas the default constructor leaves all four channels at 0.
    constexpr AColor(float rr, float gg, float bb, float aa = 1.0f) : r(rr), g(gg), b(bb), a(aa) {}

    constexpr AColor operator+(const AColor& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr AColor operator-(const AColor& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr AColor operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    AColor& operator+=(const AColor& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    AColor& operator*=(float f) { r *= f; g *= f; b *= f; a *= f; return *this; }
    constexpr bool operator==(const AColor&) const = default;
};

// Lets the scale come first: 0.5f * c equals c * 0.5f.
inline constexpr AColor operator*(float f, const AColor& c) { return c * f; }
