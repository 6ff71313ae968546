/*
 * Resolves the colours a context draws with and turns logical coordinates into buffer writes: the
 * viewport origin is added, then the point or rectangle is cut to the clip rectangle and to the
 * buffer's current size.
 */
#include "device_context.h"

#include <algorithm>
#include "gdi/sys_colors.h"

// A brush marked for the DC colour takes whatever the context's DC brush colour is when drawing
// happens.
std::optional<COLORREF> DeviceContext::FillColour(const GdiBrush& b) const {
    if (b.hollow) return std::nullopt;
    return b.dcColour ? dcBrushColour : b.colour;
}

std::optional<COLORREF> DeviceContext::PenColour() const {
    if (pen->null) return std::nullopt;
    return pen->dcColour ? dcPenColour : pen->colour;
}

// Worked out on each call, so a buffer that changed size is still respected; the initial clip
// reaches the LONG maximum, so the buffer alone bounds it.
RECT DeviceContext::Clip() const {
    return RECT{std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0),
                std::min<LONG>(clip.right, buffer->width), std::min<LONG>(clip.bottom, buffer->height)};
}

void DeviceContext::NarrowClip(const RECT& r) {
    // Each new edge lies between the old ones (an empty clip keeps left = right), summed wide.
    const auto within = [](LONG edge, LONG shift, LONG low, LONG high) {
        return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(edge) + shift, low, high));
    };
    // The left and top edges are set first, and right and bottom are then clamped between the new
    // left or top and the old right or bottom, so left never passes right. Example: clip
    // {0,0,100,100}, origin x 10, r.left -20 gives -10, clamped to 0; r.right 200 gives 210,
    // clamped to 100.
    clip.left = within(r.left, origin.x, clip.left, clip.right);
    clip.top = within(r.top, origin.y, clip.top, clip.bottom);
    clip.right = within(r.right, origin.x, clip.left, clip.right);
    clip.bottom = within(r.bottom, origin.y, clip.top, clip.bottom);
}

bool DeviceContext::Inside(int x, int y) const {
    const long long dx = x + static_cast<long long>(origin.x), dy = y + static_cast<long long>(origin.y);
    const RECT area = Clip();
    return dx >= area.left && dx < area.right && dy >= area.top && dy < area.bottom;
}

void DeviceContext::Plot(int x, int y, COLORREF c) {
    if (Inside(x, y)) buffer->Set(x + origin.x, y + origin.y, c);
}

void DeviceContext::PlotPen(int x, int y, COLORREF c) {
    if (pen->width <= 1) return Plot(x, y, c);
    // Centres the square on the point, with the extra pixel for an even width to the right and
    // below: width 3 covers x-1 to x+1, width 4 covers x-1 to x+2.
    const int before = (pen->width - 1) / 2;
    Fill(RECT{x - before, y - before, x - before + pen->width, y - before + pen->width}, c);
}

void DeviceContext::Fill(RECT r, COLORREF c) {
    // Wide sums: a caller's rectangle may reach to the ends of the integer range.
    using Wide = long long;
    const RECT area = Clip();
    // The bounds come from Clip, which lies within the buffer, so the narrowed values fit in int.
    // A rectangle with right at or before left writes nothing, and one with bottom at or before
    // top runs no rows.
    const auto left = static_cast<int>(std::max<Wide>(Wide{r.left} + origin.x, area.left));
    const auto right = static_cast<int>(std::min<Wide>(Wide{r.right} + origin.x, area.right));
    const auto top = static_cast<int>(std::max<Wide>(Wide{r.top} + origin.y, area.top));
    const auto bottom = static_cast<int>(std::min<Wide>(Wide{r.bottom} + origin.y, area.bottom));
    for (int y = top; y < bottom; ++y)
        std::fill_n(buffer->pixels.begin() + static_cast<std::ptrdiff_t>(y) * buffer->width + left,
                    std::max(0, right - left), c);
}

GdiBrush* FindBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    // Values from 1 to COLOR_MENUBAR + 1 are taken as a system colour index plus one, so value 1
    // names index 0.
    if (value >= 1 && value <= COLOR_MENUBAR + 1)
        return FindGdiObjectOf<GdiBrush>(GetSysColorBrush(static_cast<int>(value) - 1));
    return FindGdiObjectOf<GdiBrush>(brush);
}
