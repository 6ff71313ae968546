#pragma once
// A device context over a small buffer of one background colour, and what the tests read back.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <windows.h>
#include "buffer_dc.h"

class Canvas : public ::testing::Test {
protected:
    static constexpr COLORREF Background = RGB(1, 2, 3);

    Canvas() {
        buffer.Resize(24, 24, Background);
        dc = CreateBufferDC(buffer, nullptr);
    }
    ~Canvas() override { DeleteBufferDC(dc); }

    // The pixels that no longer hold the background.
    std::set<std::pair<int, int>> Painted() const {
        std::set<std::pair<int, int>> painted;
        for (int y = 0; y < buffer.height; ++y)
            for (int x = 0; x < buffer.width; ++x)
                if (buffer.At(x, y) != Background) painted.emplace(x, y);
        return painted;
    }

    PixelBuffer buffer;
    HDC dc;
};
