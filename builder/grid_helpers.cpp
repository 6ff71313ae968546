#include "builder/grid_helpers.h"

#include <algorithm>
#include <cmath>
#include <new>

FBox2& FBox2::operator+=(const Point2& p) {
    pmin.x = std::min(pmin.x, p.x);
    pmin.y = std::min(pmin.y, p.y);
    pmax.x = std::max(pmax.x, p.x);
    pmax.y = std::max(pmax.y, p.y);
    return *this;
}

namespace {

// True when exactly one of a, b lies strictly on the positive side of the line through p and q
// (the side on the left of p -> q); a point on the line counts as non-positive.
bool StraddlesLine(const Point2& p, const Point2& q, const Point2& a, const Point2& b) {
    const Point2 d = q - p;
    const Point2 n(-d.y, d.x);
    const float sa = DotProd(a - p, n);
    const float sb = DotProd(b - p, n);
    return (sa <= 0.0f) == (sb > 0.0f);
}

}  // namespace

bool SegmentsCross2D(const Point2& p, const Point2& q, const Point2& a, const Point2& b) {
    return StraddlesLine(p, q, a, b) && StraddlesLine(a, b, p, q);
}

bool PointInPolygon(const Point2& point, const Point2* ring, int count) {
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const Point2& pi = ring[i];
        const Point2& pj = ring[(i + 1) % count];
        const bool taken = (pi.y <= point.y && point.y < pj.y) || (pj.y <= point.y && point.y < pi.y);
        if (!taken) continue;
        const double f = static_cast<double>(point.y - pi.y) / static_cast<double>(pj.y - pi.y);
        const double crossX = pi.x + static_cast<double>(pj.x - pi.x) * f;
        if (crossX > point.x) ++crossings;
    }
    return (crossings & 1) != 0;
}

namespace {

// One pass of the smoothing gathers, for each node, the contributions that the four centre
// families spread onto it, in the order the families and their centres are visited: x centres,
// y centres, main-diagonal centres, anti-diagonal centres, each row by row. Summing per node in
// that order gives the same floats as scattering every centre into a zeroed scratch grid, while
// touching the grid once.
struct SmoothGather {
    const float* v;
    int n;

    float At(int x, int y) const { return v[y * n + x]; }
    bool Interior(int i) const { return i >= 1 && i <= n - 2; }

    float Rx(int x, int y) const { return (At(x, y) - (At(x - 1, y) + At(x + 1, y)) * 0.5f) * 0.125f; }
    float Ry(int x, int y) const { return (At(x, y) - (At(x, y - 1) + At(x, y + 1)) * 0.5f) * 0.125f; }
    float Rd(int x, int y) const {
        return (At(x, y) - (At(x - 1, y - 1) + At(x + 1, y + 1)) * 0.5f) * 0.0625f;
    }
    float Ra(int x, int y) const {
        return (At(x, y) - (At(x - 1, y + 1) + At(x + 1, y - 1)) * 0.5f) * 0.0625f;
    }

    // Any node, each centre tested for being one.
    float Border(int x, int y) const {
        float s = 0.0f;
        if (Interior(x - 1)) s = s + Rx(x - 1, y);
        if (Interior(x)) s = s + -2.0f * Rx(x, y);
        if (Interior(x + 1)) s = s + Rx(x + 1, y);
        if (Interior(y - 1)) s = s + Ry(x, y - 1);
        if (Interior(y)) s = s + -2.0f * Ry(x, y);
        if (Interior(y + 1)) s = s + Ry(x, y + 1);
        if (Interior(x - 1) && Interior(y - 1)) s = s + Rd(x - 1, y - 1);
        if (Interior(x) && Interior(y)) s = s + -2.0f * Rd(x, y);
        if (Interior(x + 1) && Interior(y + 1)) s = s + Rd(x + 1, y + 1);
        if (Interior(x + 1) && Interior(y - 1)) s = s + Ra(x + 1, y - 1);
        if (Interior(x) && Interior(y)) s = s + -2.0f * Ra(x, y);
        if (Interior(x - 1) && Interior(y + 1)) s = s + Ra(x - 1, y + 1);
        return At(x, y) + 0.5f * s;
    }

    // A node whose twelve neighbouring centres all exist (x and y within 2 .. n - 3).
    float Inner(int x, int y) const {
        float s = 0.0f;
        s = s + Rx(x - 1, y);
        s = s + -2.0f * Rx(x, y);
        s = s + Rx(x + 1, y);
        s = s + Ry(x, y - 1);
        s = s + -2.0f * Ry(x, y);
        s = s + Ry(x, y + 1);
        s = s + Rd(x - 1, y - 1);
        s = s + -2.0f * Rd(x, y);
        s = s + Rd(x + 1, y + 1);
        s = s + Ra(x + 1, y - 1);
        s = s + -2.0f * Ra(x, y);
        s = s + Ra(x - 1, y + 1);
        return At(x, y) + 0.5f * s;
    }

    void Row(int y, float* out) const {
        const bool innerRow = y >= 2 && y <= n - 3;
        if (!innerRow) {
            for (int x = 0; x < n; ++x) out[x] = Border(x, y);
            return;
        }
        for (int x = 0; x < 2; ++x) out[x] = Border(x, y);
        for (int x = 2; x <= n - 3; ++x) out[x] = Inner(x, y);
        for (int x = std::max(2, n - 2); x < n; ++x) out[x] = Border(x, y);
    }
};

}  // namespace

bool SmoothHeightGrid(float* grid, int N) {
    if (N < 3) return true;
    // A new row reads the old rows up to two away, so it waits in one of three row buffers until
    // the row two further on has been computed.
    float* rows = new (std::nothrow) float[3 * static_cast<size_t>(N)];
    if (!rows) return false;
    const SmoothGather gather{grid, N};
    auto buffer = [&](int y) { return rows + static_cast<size_t>(y % 3) * N; };
    auto store = [&](int y) { std::copy_n(buffer(y), N, grid + static_cast<size_t>(y) * N); };
    for (int y = 0; y < N; ++y) {
        gather.Row(y, buffer(y));
        if (y >= 2) store(y - 2);
    }
    store(N - 2);
    store(N - 1);
    delete[] rows;
    return true;
}

namespace {

// Lowers target to source + s where that is smaller; a lowered value is then the source of the
// next target along the sweep.
inline void Limit(float& target, float source, float s) {
    const float bound = source + s;
    target = bound < target ? bound : target;
}

// Sweeps whose source lies in the neighbouring row: every target of a row depends only on the
// row before it in sweep order, so a row is one independent run.
void RowToRow(float* grid, int N, int dy, int dx, float s) {
    const int firstRow = dy > 0 ? 0 : N - 1;
    const int lastRow = dy > 0 ? N - 1 : 0;
    for (int iy = firstRow; iy != lastRow; iy += dy) {
        const float* __restrict src = grid + static_cast<size_t>(iy) * N;
        float* __restrict dst = grid + static_cast<size_t>(iy + dy) * N;
        const int x0 = dx < 0 ? 1 : 0;
        const int x1 = dx > 0 ? N - 1 : N;
        for (int ix = x0; ix < x1; ++ix) Limit(dst[ix + dx], src[ix], s);
    }
}

}  // namespace

void LimitSlopeGrid(int N, float step, float* grid) {
    if (N < 2) return;
    const float diagonal = static_cast<float>(static_cast<double>(step) * std::sqrt(2.0));
    // Sweeps along a row carry a lowered value to the next column; rows are independent.
    for (int iy = 0; iy < N; ++iy) {
        float* row = grid + static_cast<size_t>(iy) * N;
        for (int ix = 0; ix <= N - 2; ++ix) Limit(row[ix + 1], row[ix], step);
    }
    for (int iy = 0; iy < N; ++iy) {
        float* row = grid + static_cast<size_t>(iy) * N;
        for (int ix = N - 1; ix >= 1; --ix) Limit(row[ix - 1], row[ix], step);
    }
    // Within a row the remaining sweeps have no order dependency, so the column order of the
    // table does not change the result.
    RowToRow(grid, N, 1, 0, step);
    RowToRow(grid, N, -1, 0, step);
    RowToRow(grid, N, 1, 1, diagonal);
    RowToRow(grid, N, -1, -1, diagonal);
    RowToRow(grid, N, 1, -1, diagonal);
    RowToRow(grid, N, -1, 1, diagonal);
}
