#include "sys_colors.h"

#include <array>
#include <mutex>
#include "gdi_object_table.h"

namespace {

constexpr std::array<COLORREF, COLOR_MENUBAR + 1> colours = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(51, 153, 255),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(67, 78, 84),     // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(0, 0, 0),        // (no colour has this index)
    RGB(0, 102, 204),    // hot-tracked item
    RGB(185, 209, 234),  // active caption gradient
    RGB(215, 228, 242),  // inactive caption gradient
    RGB(51, 153, 255),   // highlighted menu item
    RGB(240, 240, 240),  // menu bar
};

bool Known(int index) {
    return index >= 0 && index < static_cast<int>(colours.size());
}

}  // namespace

DWORD WINAPI GetSysColor(int nIndex) {
    return Known(nIndex) ? colours[nIndex] : 0;
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
    static std::array<HBRUSH, colours.size()> brushes{};
    static std::once_flag made;
    std::call_once(made, [] {
        for (std::size_t k = 0; k < colours.size(); ++k) {
            auto brush = std::make_unique<GdiBrush>();
            brush->colour = colours[k];
            brush->stock = true;
            brushes[k] = static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
        }
    });
    return Known(nIndex) ? brushes[nIndex] : nullptr;
}
