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

// Applies op to x0 .. x1 - 1, in blocks of a fixed width so that the compiler turns each block into
// vector operations; op computes one value that is stored at out[x].
constexpr int kBlock = 32;
template <class Op>
inline void ForEachBlocked(int x0, int x1, float* out, Op op) {
    int x = x0;
    for (; x + kBlock <= x1; x += kBlock) {
        float block[kBlock];
        for (int k = 0; k < kBlock; ++k) block[k] = op(x + k);
        for (int k = 0; k < kBlock; ++k) out[x + k] = block[k];
    }
    for (; x < x1; ++x) out[x] = op(x);
}

// The smoothing pass, node by node: each node sums the contributions that the four centre
// families spread onto it in the order the families and their centres are visited (x centres,
// y centres, main-diagonal centres, anti-diagonal centres, each row by row), starting from zero
// as the scratch grid does. Adding the zero of a missing centre changes no sum (a sum that starts
// at +0 is never -0), so border nodes take the same formula as interior ones. The spread values
// of the centre rows around the current row are kept in rolling row buffers, so the grid is read
// and written once.
class Smoother {
public:
    Smoother(float* grid, int n, float* buffers) : v(grid), n(n), zero(buffers), rx(buffers + n) {
        for (int i = 0; i < 3; ++i) {
            ry[i] = buffers + static_cast<size_t>(2 + i) * n;
            rd[i] = buffers + static_cast<size_t>(5 + i) * n;
            ra[i] = buffers + static_cast<size_t>(8 + i) * n;
        }
        std::fill_n(zero, n, 0.0f);
    }
    static size_t BufferFloats(int n) { return 11 * static_cast<size_t>(n); }

    void Run() {
        for (int y = 0; y < n; ++y) {
            if (IsCentre(y + 1)) CentreRow(y + 1);
            SmoothRow(y);
        }
    }

private:
    bool IsCentre(int i) const { return i >= 1 && i <= n - 2; }
    const float* Row(int y) const { return v + static_cast<size_t>(y) * n; }
    const float* Slot(float* const (&rows)[3], int y) const { return IsCentre(y) ? rows[y % 3] : zero; }

    // Spread values of centre row y for the y and both diagonal families; reads old rows y - 1 .. y + 1.
    void CentreRow(int y) {
        const float* __restrict below = Row(y - 1);
        const float* __restrict mid = Row(y);
        const float* __restrict above = Row(y + 1);
        float* ryRow = ry[y % 3];
        float* rdRow = rd[y % 3];
        float* raRow = ra[y % 3];
        ForEachBlocked(0, n, ryRow, [&](int x) { return (mid[x] - (below[x] + above[x]) * 0.5f) * 0.125f; });
        ForEachBlocked(1, n - 1, rdRow,
                       [&](int x) { return (mid[x] - (below[x - 1] + above[x + 1]) * 0.5f) * 0.0625f; });
        ForEachBlocked(1, n - 1, raRow,
                       [&](int x) { return (mid[x] - (above[x - 1] + below[x + 1]) * 0.5f) * 0.0625f; });
        rdRow[0] = rdRow[n - 1] = raRow[0] = raRow[n - 1] = 0.0f;
    }

    // New values of row y, written in place: no later row reads its old values.
    void SmoothRow(int y) {
        float* row = v + static_cast<size_t>(y) * n;
        const float* __restrict mid = row;
        ForEachBlocked(1, n - 1, rx, [&](int x) { return (mid[x] - (mid[x - 1] + mid[x + 1]) * 0.5f) * 0.125f; });
        rx[0] = rx[n - 1] = 0.0f;
        const float* __restrict yb = Slot(ry, y - 1);
        const float* __restrict ym = Slot(ry, y);
        const float* __restrict ya = Slot(ry, y + 1);
        const float* __restrict db = Slot(rd, y - 1);
        const float* __restrict dm = Slot(rd, y);
        const float* __restrict da = Slot(rd, y + 1);
        const float* __restrict ab = Slot(ra, y - 1);
        const float* __restrict am = Slot(ra, y);
        const float* __restrict aa = Slot(ra, y + 1);
        const float* __restrict r = rx;
        auto node = [&](int x, float left, float right, float dLeft, float dRight, float aLeft, float aRight) {
            float s = 0.0f;
            s = s + left;
            s = s + -2.0f * r[x];
            s = s + right;
            s = s + yb[x];
            s = s + -2.0f * ym[x];
            s = s + ya[x];
            s = s + dLeft;
            s = s + -2.0f * dm[x];
            s = s + dRight;
            s = s + aRight;
            s = s + -2.0f * am[x];
            s = s + aLeft;
            return mid[x] + 0.5f * s;
        };
        // Column 0 and n - 1 have no left or right neighbour centre.
        const float first = node(0, 0.0f, r[1], 0.0f, da[1], 0.0f, ab[1]);
        const float last = node(n - 1, r[n - 2], 0.0f, db[n - 2], 0.0f, aa[n - 2], 0.0f);
        ForEachBlocked(1, n - 1, row, [&](int x) {
            return node(x, r[x - 1], r[x + 1], db[x - 1], da[x + 1], aa[x - 1], ab[x + 1]);
        });
        row[0] = first;
        row[n - 1] = last;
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

// The sweeps along a row (sweeps 1 and 2): each carries a lowered value on to the next column, so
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

// Sweeps whose source lies in the neighbouring row: every target of a row depends only on the
// row before it in sweep order, so within a row the column order does not matter.
void RowToRow(float* grid, int N, int dy, int dx, float s) {
    const int firstRow = dy > 0 ? 0 : N - 1;
    const int lastRow = dy > 0 ? N - 1 : 0;
    const int x0 = std::max(0, dx);
    const int x1 = N + std::min(0, dx);
    for (int iy = firstRow; iy != lastRow; iy += dy) {
        const float* __restrict src = grid + static_cast<size_t>(iy) * N;
        float* dst = grid + static_cast<size_t>(iy + dy) * N;
        const float* __restrict old = dst;
        ForEachBlocked(x0, x1, dst, [&](int x) { return Lowered(old[x], src[x - dx] + s); });
    }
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
