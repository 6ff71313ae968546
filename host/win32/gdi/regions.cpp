#include "regions.h"

#include <algorithm>
#include <vector>
#include "device_context.h"

namespace {

// Regions are kept as rows of runs; coordinates of 16 bits keep the rows few enough.
constexpr long long MaxRows = 1 << 16;

struct Crossing {
    int x;          // the first pixel whose centre lies right of the edge
    int direction;  // +1 for an edge going down, -1 going up
    bool operator<(const Crossing& o) const { return x < o.x; }
};

long long FloorDiv(long long n, long long d) {
    return n / d - (n % d != 0 && (n < 0) != (d < 0));
}

void AddSpan(std::vector<RegionSpan>& spans, int y, int x0, int x1) {
    if (x0 >= x1) return;
    if (!spans.empty() && spans.back().y == y && spans.back().x1 >= x0)
        spans.back().x1 = std::max(spans.back().x1, x1);
    else
        spans.push_back(RegionSpan{y, x0, x1});
}

// The runs of one row between its sorted crossings, by the fill mode's rule of what is inside.
void RowSpans(std::vector<RegionSpan>& spans, int y, std::vector<Crossing>& row, int mode) {
    std::sort(row.begin(), row.end());
    int winding = 0;
    for (std::size_t k = 0; k + 1 < row.size(); ++k) {
        winding += mode == ALTERNATE ? 1 : row[k].direction;
        const bool inside = mode == ALTERNATE ? winding % 2 != 0 : winding != 0;
        if (inside) AddSpan(spans, y, row[k].x, row[k + 1].x);
    }
}

HRGN AddRegion(std::vector<RegionSpan> spans) {
    auto region = std::make_unique<GdiRegion>();
    region->spans = std::move(spans);
    return static_cast<HRGN>(AddGdiObject(std::move(region)));
}

}  // namespace

HRGN WINAPI CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode) {
    if (!pptl || cPoint < 3 || (iMode != ALTERNATE && iMode != WINDING)) return nullptr;
    const auto [low, high] = std::minmax_element(pptl, pptl + cPoint, [](const POINT& a, const POINT& b) {
        return a.y < b.y;
    });
    const int top = low->y;
    if (static_cast<long long>(high->y) - top > MaxRows) return nullptr;
    std::vector<std::vector<Crossing>> rows(static_cast<std::size_t>(high->y - top));
    for (int k = 0; k < cPoint; ++k) {
        POINT a = pptl[k], b = pptl[(k + 1) % cPoint];
        if (a.y == b.y) continue;
        const int direction = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        // Row y's centre line y + 0.5 meets the edge at x; the first pixel inside has its
        // centre at or right of x: ceil(x - 0.5), worked in integers over 2 * dy.
        const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
        for (int y = a.y; y < b.y; ++y) {
            const long long rowsDown = static_cast<long long>(y) - a.y;
            const long long numerator = 2 * static_cast<long long>(a.x) * dy + (2 * rowsDown + 1) * dx - dy;
            const auto x = static_cast<int>(-FloorDiv(-numerator, 2 * dy));
            rows[static_cast<std::size_t>(y - top)].push_back(Crossing{x, direction});
        }
    }
    std::vector<RegionSpan> spans;
    for (std::size_t r = 0; r < rows.size(); ++r) RowSpans(spans, top + static_cast<int>(r), rows[r], iMode);
    return AddRegion(std::move(spans));
}

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (static_cast<long long>(y2) - y1 > MaxRows) return nullptr;
    std::vector<RegionSpan> spans;
    for (int y = y1; y < y2; ++y) AddSpan(spans, y, x1, x2);
    return AddRegion(std::move(spans));
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    DeviceContext* dc = FindDeviceContext(hdc);
    const GdiRegion* region = FindGdiObjectOf<GdiRegion>(hrgn);
    const GdiBrush* brush = FindBrush(hbr);
    if (!dc || !region || !brush) return FALSE;
    if (const auto colour = dc->FillColour(*brush))
        for (const RegionSpan& s : region->spans) dc->Fill(RECT{s.x0, s.y, s.x1, s.y + 1}, *colour);
    return TRUE;
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
    const GdiRegion* region = FindGdiObjectOf<GdiRegion>(hrgn);
    if (!region) return FALSE;
    return std::any_of(region->spans.begin(), region->spans.end(),
                       [&](const RegionSpan& s) { return s.y == y && s.x0 <= x && x < s.x1; })
               ? TRUE
               : FALSE;
}
