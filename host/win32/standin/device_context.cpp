#include "device_context.h"

#include <algorithm>
#include "gdi/sys_colors.h"

std::optional<COLORREF> DeviceContext::FillColour(const GdiBrush& b) const {
    if (b.hollow) return std::nullopt;
    return b.dcColour ? dcBrushColour : b.colour;
}

std::optional<COLORREF> DeviceContext::PenColour() const {
    if (pen->null) return std::nullopt;
    return pen->dcColour ? dcPenColour : pen->colour;
}

bool DeviceContext::Inside(int x, int y) const {
    const long long dx = x + static_cast<long long>(origin.x), dy = y + static_cast<long long>(origin.y);
    return dx >= clip.left && dx < clip.right && dy >= clip.top && dy < clip.bottom;
}

void DeviceContext::Plot(int x, int y, COLORREF c) {
    if (Inside(x, y)) buffer->Set(x + origin.x, y + origin.y, c);
}

void DeviceContext::PlotPen(int x, int y, COLORREF c) {
    if (pen->width <= 1) return Plot(x, y, c);
    const int before = (pen->width - 1) / 2;
    Fill(RECT{x - before, y - before, x - before + pen->width, y - before + pen->width}, c);
}

void DeviceContext::Fill(RECT r, COLORREF c) {
    // Wide sums: a caller's rectangle may reach to the ends of the integer range.
    using Wide = long long;
    const auto left = static_cast<int>(std::max<Wide>(Wide{r.left} + origin.x, clip.left));
    const auto right = static_cast<int>(std::min<Wide>(Wide{r.right} + origin.x, clip.right));
    const auto top = static_cast<int>(std::max<Wide>(Wide{r.top} + origin.y, clip.top));
    const auto bottom = static_cast<int>(std::min<Wide>(Wide{r.bottom} + origin.y, clip.bottom));
    for (int y = top; y < bottom; ++y)
        std::fill_n(buffer->pixels.begin() + static_cast<std::ptrdiff_t>(y) * buffer->width + left,
                    std::max(0, right - left), c);
}

GdiBrush* FindBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value >= 1 && value <= COLOR_MENUBAR + 1) return FindGdiObjectOf<GdiBrush>(GetSysColorBrush(int(value) - 1));
    return FindGdiObjectOf<GdiBrush>(brush);
}
