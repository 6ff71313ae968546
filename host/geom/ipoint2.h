#pragma once
// A point on the screen or in a window, in whole pixels.

class IPoint2 {
public:
    int x = 0;
    int y = 0;

    constexpr IPoint2() = default;
    constexpr IPoint2(int xx, int yy) : x(xx), y(yy) {}
    constexpr bool operator==(const IPoint2&) const = default;
};
