#pragma once
// A canvas with the dialog font selected and text drawn in Ink on Paper, and where drawing landed.
#include <algorithm>
#include <initializer_list>
#include <string>
#include "canvas.h"

class TextCanvas : public Canvas {
protected:
    static constexpr COLORREF Ink = RGB(200, 10, 10);
    static constexpr COLORREF Paper = RGB(10, 200, 10);

    TextCanvas() {
        buffer.Resize(120, 60, Background);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, Ink);
        SetBkColor(dc, Paper);
        GetTextMetricsW(dc, &tm);
    }

    SIZE Extent(const std::wstring& text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
        return size;
    }

    // The smallest rectangle holding every pixel of the colours (of any colour but the background
    // when none is named); right and bottom 0 when there is none.
    RECT Bounds(std::initializer_list<COLORREF> colours = {}) const {
        RECT box{buffer.width, buffer.height, 0, 0};
        for (const auto& [x, y] : Painted()) {
            const COLORREF c = buffer.At(x, y);
            if (colours.size() && std::find(colours.begin(), colours.end(), c) == colours.end()) continue;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
        }
        return box;
    }

    TEXTMETRICW tm{};
};

inline void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}
