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

// Width of the fixed-size blocks that the row loops run in: with a known trip count and
// restrict-qualified rows the compiler vectorises them without alias checks or remainder code.
constexpr int kBlock = 32;

// Spread value of the centres x0 .. x1 - 1 of one family: (c - (a + b) * 0.5) * w with the
// neighbours a at x + offA and b at x + offB.
void SpreadRow(const float* __restrict a, int offA, const float* __restrict c, const float* __restrict b, int offB,
               float w, float* __restrict out, int x0, int x1) {
    auto one = [&](int x) { return (c[x] - (a[x + offA] + b[x + offB]) * 0.5f) * w; };
    int x = x0;
    for (; x + kBlock <= x1; x += kBlock)
        for (int k = 0; k < kBlock; ++k) out[x + k] = one(x + k);
    for (; x < x1; ++x) out[x] = one(x);
}

// The spread values that reach the nodes of one row: the row's own x centres and the y, main- and
// anti-diagonal centres of the rows below (b), at (m) and above (a) it.
struct SpreadRows {
    const float* __restrict rx;
    const float* __restrict yb;
    const float* __restrict ym;
    const float* __restrict ya;
    const float* __restrict db;
    const float* __restrict dm;
    const float* __restrict da;
    const float* __restrict ab;
    const float* __restrict am;
    const float* __restrict aa;
};

// The node's sum in the order the scatter adds them, then its new value.
inline float SmoothedNode(const SpreadRows& r, float v, int x) {
    float s = 0.0f;
    s = s + r.rx[x - 1];
    s = s + -2.0f * r.rx[x];
    s = s + r.rx[x + 1];
    s = s + r.yb[x];
    s = s + -2.0f * r.ym[x];
    s = s + r.ya[x];
    s = s + r.db[x - 1];
    s = s + -2.0f * r.dm[x];
    s = s + r.da[x + 1];
    s = s + r.ab[x + 1];
    s = s + -2.0f * r.am[x];
    s = s + r.aa[x - 1];
    return v + 0.5f * s;
}

// Nodes x0 .. x1 - 1 of a row, in place (each node reads only its own old value from the row).
void SmoothRowSpan(float* row, SpreadRows r, int x0, int x1) {
    int x = x0;
    for (; x + kBlock <= x1; x += kBlock)
        for (int k = 0; k < kBlock; ++k) row[x + k] = SmoothedNode(r, row[x + k], x + k);
    for (; x < x1; ++x) row[x] = SmoothedNode(r, row[x], x);
}

// The smoothing pass, node by node: each node sums the contributions that the four centre
// families spread onto it in the order the families and their centres are visited (x centres,
// y centres, main-diagonal centres, anti-diagonal centres, each row by row), starting from zero
// as the scratch grid does. Adding the zero of a missing centre changes no sum (a sum that starts
// at +0 is never -0), so border nodes take the same formula as interior ones: the spread rows
// carry a zero at index -1 and n around their n values. The spread values of the centre rows
// around the current row are kept in rolling row buffers, so the grid is read and written once.
class Smoother {
public:
    Smoother(float* grid, int n, float* buffers) : v(grid), n(n) {
        const size_t stride = static_cast<size_t>(n) + 2;
        std::fill_n(buffers, kRows * stride, 0.0f);
        float* next = buffers + 1;
        auto take = [&] {
            float* row = next;
            next += stride;
            return row;
        };
        zero = take();
        rx = take();
        for (int i = 0; i < 3; ++i) {
            ry[i] = take();
            rd[i] = take();
            ra[i] = take();
        }
    }
    static size_t BufferFloats(int n) { return kRows * (static_cast<size_t>(n) + 2); }

    void Run() {
        for (int y = 0; y < n; ++y) {
            if (IsCentre(y + 1)) CentreRow(y + 1);
            SmoothRow(y);
        }
    }

private:
    static constexpr int kRows = 11;

    bool IsCentre(int i) const { return i >= 1 && i <= n - 2; }
    const float* Row(int y) const { return v + static_cast<size_t>(y) * n; }
    const float* Slot(float* const (&rows)[3], int y) const { return IsCentre(y) ? rows[y % 3] : zero; }

    // Spread values of centre row y for the y and both diagonal families; reads old rows y - 1 .. y + 1.
    void CentreRow(int y) {
        const float* below = Row(y - 1);
        const float* mid = Row(y);
        const float* above = Row(y + 1);
        SpreadRow(below, 0, mid, above, 0, 0.125f, ry[y % 3], 0, n);
        SpreadRow(below, -1, mid, above, 1, 0.0625f, rd[y % 3], 1, n - 1);
        SpreadRow(above, -1, mid, below, 1, 0.0625f, ra[y % 3], 1, n - 1);
    }

    // New values of row y, written in place: no later row reads its old values.
    void SmoothRow(int y) {
        float* row = v + static_cast<size_t>(y) * n;
        SpreadRow(row, -1, row, row, 1, 0.125f, rx, 1, n - 1);
        const SpreadRows r{rx, Slot(ry, y - 1), Slot(ry, y), Slot(ry, y + 1), Slot(rd, y - 1),
                           Slot(rd, y),        Slot(rd, y + 1), Slot(ra, y - 1), Slot(ra, y), Slot(ra, y + 1)};
        SmoothRowSpan(row, r, 0, n);
    }

    float* v;
    int n;
    float* zero;
    float* rx;
    float* ry[3];
    float* rd[3];
    float* ra[3];
};

}  // namespace

bool SmoothHeightGrid(float* grid, int N) {
    if (N < 3) return true;
    float* buffers = new (std::nothrow) float[Smoother::BufferFloats(N)];
    if (!buffers) return false;
    Smoother(grid, N, buffers).Run();
    delete[] buffers;
    return true;
}

namespace {

// min(target, bound) as the sweeps write it: the target changes only when the bound is smaller.
inline float Lowered(float target, float bound) { return bound < target ? bound : target; }

// The two sweeps along the rows: each carries a lowered value on to the next column, so
// a row is a chain; rows are independent, so several rows advance side by side.
void AlongRows(float* grid, int N, bool ascending, float s) {
    constexpr int kRows = 8;
    int y0 = 0;
    auto chain = [&](int rows) {
        float* row[kRows];
        float carry[kRows];
        const int first = ascending ? 0 : N - 1;
        const int step = ascending ? 1 : -1;
        for (int r = 0; r < rows; ++r) {
            row[r] = grid + static_cast<size_t>(y0 + r) * N;
            carry[r] = row[r][first];
        }
        for (int x = first + step; x >= 0 && x < N; x += step) {
            for (int r = 0; r < rows; ++r) {
                carry[r] = Lowered(row[r][x], carry[r] + s);
                row[r][x] = carry[r];
            }
        }
    };
    for (; y0 + kRows <= N; y0 += kRows) chain(kRows);
    if (y0 < N) chain(N - y0);
}

// One row of a sweep whose source lies in the neighbouring row: targets x0 .. x1 - 1 of dst from
// src at x - dx.
void LimitFromRow(const float* __restrict src, int dx, float* __restrict dst, float s, int x0, int x1) {
    int x = x0;
    for (; x + kBlock <= x1; x += kBlock)
        for (int k = 0; k < kBlock; ++k) dst[x + k] = Lowered(dst[x + k], src[x + k - dx] + s);
    for (; x < x1; ++x) dst[x] = Lowered(dst[x], src[x - dx] + s);
}

// Sweeps whose source lies in the neighbouring row: every target of a row depends only on the
// row before it in sweep order, so within a row the column order does not matter.
void RowToRow(float* grid, int N, int dy, int dx, float s) {
    const int firstRow = dy > 0 ? 0 : N - 1;
    const int lastRow = dy > 0 ? N - 1 : 0;
    const int x0 = std::max(0, dx);
    const int x1 = N + std::min(0, dx);
    for (int iy = firstRow; iy != lastRow; iy += dy)
        LimitFromRow(grid + static_cast<size_t>(iy) * N, dx, grid + static_cast<size_t>(iy + dy) * N, s, x0, x1);
}

}  // namespace

void LimitSlopeGrid(int N, float step, float* grid) {
    if (N < 2) return;
    const float diagonal = static_cast<float>(static_cast<double>(step) * std::sqrt(2.0));
    AlongRows(grid, N, true, step);
    AlongRows(grid, N, false, step);
    RowToRow(grid, N, 1, 0, step);
    RowToRow(grid, N, -1, 0, step);
    RowToRow(grid, N, 1, 1, diagonal);
    RowToRow(grid, N, -1, -1, diagonal);
    RowToRow(grid, N, 1, -1, diagonal);
    RowToRow(grid, N, -1, 1, diagonal);
}
