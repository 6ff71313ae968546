#pragma once
// The pixels a window paints into: rows from the top, each pixel a Windows colour value
// (0x00BBGGRR). Device contexts draw into one, and a window tree is composed from them.
#include <vector>
#include "wintypes.h"

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;

    // Every pixel becomes fill, also those that keep their place.
    void Resize(int w, int h, COLORREF fill) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    }
    // x and y lie inside the buffer.
    COLORREF At(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, COLORREF c) { pixels[Index(x, y)] = c; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};
