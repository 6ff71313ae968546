#pragma once
// A uniform grid over the terrain's face centres, so that a strip segment visits only the faces
// whose centre can lie in its zone instead of every face of the mesh.
#include <vector>

#include "point2.h"

class FaceCentreGrid {
public:
    // Files face f under its centre's cell when live[f] is set; the other centres are never read.
    FaceCentreGrid(const Point2* centres, const std::vector<char>& live);

    // Calls visit(f) for every filed face whose centre lies in the closed box lo..hi, and for some
    // faces near it; each face at most once.
    template <class Visit>
    void ForEachNear(Point2 lo, Point2 hi, Visit visit) const {
        if (cells_.empty() || hi.x < origin_.x || hi.y < origin_.y) return;
        const int x0 = Column(lo.x), x1 = Column(hi.x), y0 = Row(lo.y), y1 = Row(hi.y);
        for (int y = y0; y <= y1; ++y) {
            const int row = y * columns_;
            for (int f = start_[row + x0]; f < start_[row + x1 + 1]; ++f) visit(cells_[f]);
        }
    }

private:
    // The cell, of the given count along one axis, of a point offset from the origin along it. It is
    // monotone in the offset, so a centre inside a box is filed between the box's corners' cells
    // whatever the rounding.
    static int Cell(float offset, float perCell, int cells);
    int Column(float x) const { return Cell(x - origin_.x, perCell_, columns_); }
    int Row(float y) const { return Cell(y - origin_.y, perCell_, rows_); }

    Point2 origin_;
    float perCell_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    // Faces by cell, row by row; a cell's faces run from start_[c] to start_[c + 1].
    std::vector<int> start_;
    std::vector<int> cells_;
};
