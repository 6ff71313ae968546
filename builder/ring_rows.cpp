#include "builder/ring_rows.h"

#include <algorithm>

#include "builder/grid_helpers.h"

namespace {

// Enough rows that a row meets few edges of a long outline, few enough that an edge across the
// whole ring costs little.
constexpr int kMaxRows = 256;

}  // namespace

RingRows::RingRows(const Point2* points, int n) : ring(points), count(n) {
    if (count == 0) return;
    minY = maxY = ring[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, ring[i].y);
        maxY = std::max(maxY, ring[i].y);
    }
    rows = std::clamp(count, 1, kMaxRows);
    // In double, where the height of a ring that spans the floats' range is still a number.
    rowHeight = std::max((static_cast<double>(maxY) - minY) / rows, 1e-300);

    rowStart.assign(rows + 1, 0);
    auto forRows = [&](int i, auto&& visit) {
        const float a = ring[i].y, b = ring[(i + 1) % count].y;
        for (int r = Row(std::min(a, b)); r <= Row(std::max(a, b)); ++r) visit(r);
    };
    for (int i = 0; i < count; ++i) forRows(i, [&](int r) { ++rowStart[r + 1]; });
    for (int r = 0; r < rows; ++r) rowStart[r + 1] += rowStart[r];
    edges.resize(rowStart.back());
    std::vector<int> filled(rowStart.begin(), rowStart.end() - 1);
    for (int i = 0; i < count; ++i) forRows(i, [&](int r) { edges[filled[r]++] = i; });
}

// Monotonic in y, so an edge's lowest and highest rows bound the rows of the points along it.
int RingRows::Row(float y) const {
    const double at = (static_cast<double>(y) - minY) / rowHeight;
    return at >= 0.0 ? static_cast<int>(std::min(at, static_cast<double>(rows - 1))) : 0;
}

bool RingRows::Contains(const Point2& p) const {
    // No edge's half-open range holds a y outside the ring's (nor one that is not a number).
    if (!(p.y >= minY && p.y < maxY)) return false;
    int crossings = 0;
    const int r = Row(p.y);
    for (int k = rowStart[r]; k < rowStart[r + 1]; ++k) {
        const int i = edges[k];
        if (CrossesRightOf(p, ring[i], ring[(i + 1) % count])) ++crossings;
    }
    return (crossings & 1) != 0;
}
