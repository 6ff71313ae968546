#include "terrain/face_centre_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells along one side for an extent at the given cells per unit, at least one.
int CellsAlong(float extent, float perCell) {
    return std::max(1, static_cast<int>(std::min(extent * perCell, 65536.0f)) + 1);
}

}  // namespace

FaceCentreGrid::FaceCentreGrid(const Point2* centres, const std::vector<char>& live) {
    const int faces = static_cast<int>(live.size());
    Point2 lo(0.0f, 0.0f), hi(0.0f, 0.0f);
    int count = 0;
    for (int f = 0; f < faces; ++f) {
        if (!live[f]) continue;
        const Point2 c = centres[f];
        lo = count == 0 ? c : Point2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = count == 0 ? c : Point2(std::max(hi.x, c.x), std::max(hi.y, c.y));
        ++count;
    }
    if (count == 0) return;
    // About one centre a cell; a flat run of centres along one axis is cut along that axis alone.
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    const float side = w > 0.0f && h > 0.0f ? std::sqrt(w * h / count) : std::max(w, h) / count;
    origin_ = lo;
    // Centres beyond any finite range all share one cell, which is then the whole mesh.
    const bool finite = std::isfinite(w) && std::isfinite(h);
    perCell_ = finite && side > 0.0f ? 1.0f / side : 1.0f;
    columns_ = finite ? CellsAlong(w, perCell_) : 1;
    rows_ = finite ? CellsAlong(h, perCell_) : 1;
    start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    std::vector<int> cellOf(faces, -1);
    for (int f = 0; f < faces; ++f) {
        if (!live[f]) continue;
        cellOf[f] = Row(centres[f].y) * columns_ + Column(centres[f].x);
        ++start_[cellOf[f] + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    cells_.resize(count);
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (int f = 0; f < faces; ++f)
        if (cellOf[f] >= 0) cells_[next[cellOf[f]]++] = f;
}

int FaceCentreGrid::Cell(float offset, float perCell, int cells) {
    const float t = offset * perCell;
    if (!(t > 0.0f)) return 0;
    return t >= static_cast<float>(cells) ? cells - 1 : static_cast<int>(t);
}
