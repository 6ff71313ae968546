#include "builder/grid_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "builder/parallel_rows.h"
#include "builder/vector_code.h"
#include "no_throw.h"

bool SegmentsCross2D(const Point2& p, const Point2& q, const Point2& a, const Point2& b) {
    return OnEitherSide(LineSide(p, q, a), LineSide(p, q, b)) && OnEitherSide(LineSide(a, b, p), LineSide(a, b, q));
}

bool PointInPolygon(const Point2& point, const Point2* ring, int count) {
    int crossings = 0;
    for (int i = 0; i < count; ++i)
        if (CrossesRightOf(point, ring[i], ring[(i + 1) % count])) ++crossings;
    return (crossings & 1) != 0;
}

namespace {

// Nodes a smoothing thread takes at least: fewer are not worth starting a thread for. A block also
// needs the two rows on either side of it that it keeps aside.
constexpr long long kMinSmoothNodes = 1 << 18;
constexpr int kMinSmoothRows = 4;

// Start of the block of kVectorBlock nodes that a row loop over x0 .. x1 - 1 (at least
// kVectorBlock nodes) runs from x: the last, partial block is run as a whole block ending at x1
// that redoes a few nodes, which keeps a row's tail in vector code. Only for node steps that may
// run twice (each writes a value that none of its inputs is, and the same one again).
inline int BlockFrom(int x, int x1) { return std::min(x, x1 - kVectorBlock); }

// The spread value of centre c with neighbours a and b: its correction is r at a and b and -2r at c.
inline float Spread(float c, float a, float b, float w) { return (c - (a + b) * 0.5f) * w; }

// Spread values of the x centres 1 .. n - 2 of a border row, the only centres it has.
VECTOR_ROW_LOOP
void SpreadBorderRow(const float* VECTOR_RESTRICT row, float* VECTOR_RESTRICT rx, int n) {
    auto one = [&](int x) { rx[x] = Spread(row[x], row[x - 1], row[x + 1], 0.125f); };
    if (n - 2 < kVectorBlock) {
        for (int x = 1; x < n - 1; ++x) one(x);
        return;
    }
    for (int x = 1; x < n - 1; x += kVectorBlock)
        for (int k = 0, from = BlockFrom(x, n - 1); k < kVectorBlock; ++k) one(from + k);
}

// Where the spread values of one interior row's centres go, family by family.
struct CentreSpreads {
    float* VECTOR_RESTRICT rx;
    float* VECTOR_RESTRICT ry;
    float* VECTOR_RESTRICT rd;
    float* VECTOR_RESTRICT ra;
};

// Spread values of an interior row (mid, between rows below and above) for all four families in
// one loop, which shares the loads of the three rows: the y centres are every column, the others
// columns 1 .. n - 2.
VECTOR_ROW_LOOP
void SpreadCentreRow(const float* VECTOR_RESTRICT below, const float* VECTOR_RESTRICT mid,
                     const float* VECTOR_RESTRICT above, CentreSpreads out, int n) {
    auto one = [&](int x) {
        out.rx[x] = Spread(mid[x], mid[x - 1], mid[x + 1], 0.125f);
        out.ry[x] = Spread(mid[x], below[x], above[x], 0.125f);
        out.rd[x] = Spread(mid[x], below[x - 1], above[x + 1], 0.0625f);
        out.ra[x] = Spread(mid[x], above[x - 1], below[x + 1], 0.0625f);
    };
    for (int x : {0, n - 1}) out.ry[x] = Spread(mid[x], below[x], above[x], 0.125f);
    if (n - 2 < kVectorBlock) {
        for (int x = 1; x < n - 1; ++x) one(x);
        return;
    }
    for (int x = 1; x < n - 1; x += kVectorBlock)
        for (int k = 0, from = BlockFrom(x, n - 1); k < kVectorBlock; ++k) one(from + k);
}

// The spread values that reach the nodes of one row: the row's own x centres and the y, main- and
// anti-diagonal centres of the rows below (b), at (m) and above (a) it.
struct SpreadRows {
    const float* VECTOR_RESTRICT rx;
    const float* VECTOR_RESTRICT yb;
    const float* VECTOR_RESTRICT ym;
    const float* VECTOR_RESTRICT ya;
    const float* VECTOR_RESTRICT db;
    const float* VECTOR_RESTRICT dm;
    const float* VECTOR_RESTRICT da;
    const float* VECTOR_RESTRICT ab;
    const float* VECTOR_RESTRICT am;
    const float* VECTOR_RESTRICT aa;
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
VECTOR_ROW_LOOP
void SmoothRowSpan(float* row, SpreadRows r, int x0, int x1) {
    int x = x0;
    for (; x + kVectorBlock <= x1; x += kVectorBlock)
        for (int k = 0; k < kVectorBlock; ++k) row[x + k] = SmoothedNode(r, row[x + k], x + k);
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
    // Rows y0 .. y1 - 1 of the grid; `below` holds the old rows y0 - 2 and y0 - 1 and `above` the old
    // rows y1 and y1 + 1 (where the grid has them), which other threads may be rewriting meanwhile.
    Smoother(float* grid, int n, float* buffers, int y0, int y1, const float* below, const float* above)
        : v(grid), n(n), y0(y0), y1(y1), below(below), above(above) {
        const size_t stride = RowStride(n);
        std::fill_n(buffers, kRows * stride, 0.0f);
        float* next = buffers + 1;
        auto take = [&] {
            float* row = next;
            next += stride;
            return row;
        };
        zero = take();
        for (int i = 0; i < 2; ++i) rx[i] = take();
        for (int i = 0; i < 3; ++i) {
            ry[i] = take();
            rd[i] = take();
            ra[i] = take();
        }
    }
    static size_t BufferFloats(int n) { return kRows * RowStride(n); }

    // Row y + 1's spreads read row y, so they are taken before row y is overwritten.
    void Run() {
        if (y0 > 0) RowSpreads(y0 - 1);
        RowSpreads(y0);
        for (int y = y0; y < y1; ++y) {
            if (y + 1 < n) RowSpreads(y + 1);
            SmoothRow(y);
        }
    }

private:
    static constexpr int kRows = 12;
    // A buffer row holds its n values and a zero on either side, then a cache line of slack: the
    // usual grids have 2^k + 1 nodes a side, and rows of just n + 2 floats would then lie a few
    // bytes past multiples of 4 KiB, where the processor takes a load from one row for a read of
    // the store just made to another (their low address bits match) and waits for that store.
    static size_t RowStride(int n) { return static_cast<size_t>(n) + 2 + 16; }

    bool IsCentre(int i) const { return i >= 1 && i <= n - 2; }
    const float* Row(int y) const {
        if (y < y0) return below + static_cast<size_t>(y - (y0 - 2)) * n;
        if (y >= y1) return above + static_cast<size_t>(y - y1) * n;
        return v + static_cast<size_t>(y) * n;
    }
    const float* Slot(float* const (&rows)[3], int y) const { return IsCentre(y) ? rows[y % 3] : zero; }

    // Spread values of the centres on row y; reads old rows y - 1 .. y + 1.
    void RowSpreads(int y) {
        if (!IsCentre(y)) {
            SpreadBorderRow(Row(y), rx[y % 2], n);
            return;
        }
        SpreadCentreRow(Row(y - 1), Row(y), Row(y + 1), CentreSpreads{rx[y % 2], ry[y % 3], rd[y % 3], ra[y % 3]}, n);
    }

    // New values of row y, written in place: no later row reads its old values.
    void SmoothRow(int y) {
        float* row = v + static_cast<size_t>(y) * n;
        const SpreadRows r{rx[y % 2],   Slot(ry, y - 1), Slot(ry, y), Slot(ry, y + 1), Slot(rd, y - 1),
                           Slot(rd, y), Slot(rd, y + 1), Slot(ra, y - 1), Slot(ra, y), Slot(ra, y + 1)};
        SmoothRowSpan(row, r, 0, n);
    }

    float* v;
    int n;
    int y0, y1;
    const float* below;
    const float* above;
    float* zero;
    float* rx[2];
    float* ry[3];
    float* rd[3];
    float* ra[3];
};

}  // namespace

bool SmoothHeightGrid(float* grid, int N, int threads) {
    if (N < 3) return true;
    // The rows are cut into blocks, one a thread. A block's new rows depend on the old values of two
    // rows on either side, which the neighbouring blocks rewrite: those four rows around every cut
    // are kept aside first.
    const long long byNodes = static_cast<long long>(N) * N / kMinSmoothNodes;
    const int blocks = static_cast<int>(std::clamp<long long>(std::min<long long>(byNodes, N / kMinSmoothRows), 1,
                                                              std::max(threads, 1)));
    const size_t row = static_cast<size_t>(N);
    const size_t buffer = Smoother::BufferFloats(N);
    const std::unique_ptr<float[]> scratch = NewArrayNoThrow<float>(blocks * buffer + (blocks - 1) * 4 * row);
    if (!scratch) return false;
    float* const kept = scratch.get() + blocks * buffer;
    auto cut = [&](int b) { return static_cast<int>(static_cast<long long>(N) * b / blocks); };
    for (int b = 1; b < blocks; ++b) std::copy_n(grid + (cut(b) - 2) * row, 4 * row, kept + (b - 1) * 4 * row);
    auto smooth = [&](int b) {
        const float* below = b > 0 ? kept + (b - 1) * 4 * row : nullptr;
        const float* above = b + 1 < blocks ? kept + b * 4 * row + 2 * row : nullptr;
        Smoother(grid, N, scratch.get() + b * buffer, cut(b), cut(b + 1), below, above).Run();
    };
    ParallelRows(blocks, blocks, [&](int b0, int b1) {
        for (int b = b0; b < b1; ++b) smooth(b);
    });
    return true;
}

namespace {

// min(target, bound) as the sweeps write it, for a float or FloatLanes: the target changes only
// where the bound is smaller.
template <class V>
inline V Lowered(V target, V bound) {
    return bound < target ? bound : target;
}

// Rows that the sweeps along the rows advance side by side, and the columns of them held at once.
// A row is a chain (a lowered value carries on to the next column), so the vector runs across the
// rows: the band is turned into lanes, node x of band row r at x * kBandRows + r, swept there and
// turned back. Sixteen chains hide the latency of each step's add and compare. The lanes live on
// the stack (the slope limit allocates nothing), about as much as the first-level cache holds;
// every segment but the last is turned twice more, so a segment of 520 columns takes the rows of
// the usual grids (2^k + 1 nodes) whole up to 257 columns and in two segments up to 1025.
constexpr int kBandRows = 16;
constexpr int kSegmentColumns = 520;
using Lanes = float[kBandRows * kSegmentColumns];

// Copies the rows x cols block at src to dst turned, in 4 x 4 blocks and single elements at the
// right and bottom edges. The grid's side is walked four of its rows at a time: walking across its
// rows would touch every row of a band at once, and grid rows a whole number of pages apart (as
// the 2^k + 1 sizes nearly are) compete for the same few cache sets.
void Turn(const float* src, size_t srcStride, float* dst, size_t dstStride, int rows, int cols) {
    const int rows4 = rows & ~3;
    const int cols4 = cols & ~3;
    auto block = [&](int r, int c) {
        TurnBlock4x4(src + r * srcStride + c, srcStride, dst + c * dstStride + r, dstStride);
    };
    if (srcStride >= dstStride) {
        for (int r = 0; r < rows4; r += 4)
            for (int c = 0; c < cols4; c += 4) block(r, c);
    } else {
        for (int c = 0; c < cols4; c += 4)
            for (int r = 0; r < rows4; r += 4) block(r, c);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = r < rows4 ? cols4 : 0; c < cols; ++c) dst[c * dstStride + r] = src[r * srcStride + c];
}

void ToLanes(const float* rows, int N, int count, int x0, int width, float* lanes) {
    Turn(rows + x0, static_cast<size_t>(N), lanes, kBandRows, count, width);
}

void FromLanes(const float* lanes, int count, int x0, int width, float* rows, int N) {
    Turn(lanes, kBandRows, rows + x0, static_cast<size_t>(N), width, count);
}

// One segment of a sweep along the band's rows, columns 0 .. width - 1 of the lanes in ascending
// or descending order, carrying each row's last value in and out. A carry of +infinity lowers
// nothing (the bound is +infinity or not a number), so a row's first node starts its chain.
// The carries stay in vector registers for the whole segment: left to the compiler, sixteen chains
// were run as single floats.
VECTOR_ROW_LOOP
void SweepLanes(float* VECTOR_RESTRICT lanes, int width, bool ascending, float s,
                float* VECTOR_RESTRICT carry) {
    constexpr int kVectors = kBandRows / kFloatLanes;
    FloatLanes chains[kVectors];
    for (int v = 0; v < kVectors; ++v) LoadLanes(carry + v * kFloatLanes, chains[v]);
    auto step = [&](int x) {
        float* column = lanes + x * kBandRows;
        for (int v = 0; v < kVectors; ++v) {
            FloatLanes next;
            LoadLanes(column + v * kFloatLanes, next);
            chains[v] = Lowered(next, chains[v] + s);
            StoreLanes(column + v * kFloatLanes, chains[v]);
        }
    };
    if (ascending)
        for (int x = 0; x < width; ++x) step(x);
    else
        for (int x = width - 1; x >= 0; --x) step(x);
    for (int v = 0; v < kVectors; ++v) StoreLanes(carry + v * kFloatLanes, chains[v]);
}

// The two sweeps along `count` rows from `rows` on: the first left to right over every segment,
// the second right to left starting from the last segment, which is still in the lanes. Lanes of
// missing rows in a short last band keep the values of an earlier band and are never turned back.
void AlongRowsBand(float* rows, int N, int count, float s, float* lanes) {
    float carry[kBandRows];
    std::fill_n(carry, kBandRows, std::numeric_limits<float>::infinity());
    int x0 = 0;
    int width = std::min(kSegmentColumns, N);
    for (;;) {
        ToLanes(rows, N, count, x0, width, lanes);
        SweepLanes(lanes, width, true, s, carry);
        if (x0 + width == N) break;
        FromLanes(lanes, count, x0, width, rows, N);
        x0 += width;
        width = std::min(kSegmentColumns, N - x0);
    }
    std::fill_n(carry, kBandRows, std::numeric_limits<float>::infinity());
    for (;;) {
        SweepLanes(lanes, width, false, s, carry);
        FromLanes(lanes, count, x0, width, rows, N);
        if (x0 == 0) break;
        x0 -= kSegmentColumns;
        width = kSegmentColumns;
        ToLanes(rows, N, count, x0, width, lanes);
    }
}

// One row of a sweep whose source lies in the neighbouring row: targets x0 .. x1 - 1 of dst from
// src at x - dx.
VECTOR_ROW_LOOP
void LimitFromRow(const float* VECTOR_RESTRICT src, int dx, float* VECTOR_RESTRICT dst, float s, int x0,
                  int x1) {
    auto one = [&](int x) { dst[x] = Lowered(dst[x], src[x - dx] + s); };
    if (x1 - x0 < kVectorBlock) {
        for (int x = x0; x < x1; ++x) one(x);
        return;
    }
    for (int x = x0; x < x1; x += kVectorBlock)
        for (int k = 0, from = BlockFrom(x, x1); k < kVectorBlock; ++k) one(from + k);
}

float* GridRow(float* grid, int N, int y) { return grid + static_cast<size_t>(y) * N; }

// Sweeps one to three in one pass down the grid. A node's three steps only read its own row and,
// for the third, the row before it, which has already had all three; so band by band, the rows
// take both sweeps along them and then the third from the row before.
void AlongRowsThenDown(float* grid, int N, float step) {
    Lanes lanes{};
    for (int y0 = 0; y0 < N; y0 += kBandRows) {
        const int count = std::min(kBandRows, N - y0);
        AlongRowsBand(GridRow(grid, N, y0), N, count, step, lanes);
        for (int y = std::max(y0, 1); y < y0 + count; ++y)
            LimitFromRow(GridRow(grid, N, y - 1), 0, GridRow(grid, N, y), step, 0, N);
    }
}

// Sweeps whose source lies in the neighbouring row: every target of a row depends only on the
// row before it in sweep order, so within a row the column order does not matter.
void RowToRow(float* grid, int N, int dy, int dx, float s) {
    const int firstRow = dy > 0 ? 0 : N - 1;
    const int lastRow = dy > 0 ? N - 1 : 0;
    const int x0 = std::max(0, dx);
    const int x1 = N + std::min(0, dx);
    for (int iy = firstRow; iy != lastRow; iy += dy)
        LimitFromRow(GridRow(grid, N, iy), dx, GridRow(grid, N, iy + dy), s, x0, x1);
}

}  // namespace

void LimitSlopeGrid(int N, float step, float* grid) {
    if (N < 2) return;
    const float diagonal = static_cast<float>(static_cast<double>(step) * std::sqrt(2.0));
    AlongRowsThenDown(grid, N, step);
    RowToRow(grid, N, -1, 0, step);
    RowToRow(grid, N, 1, 1, diagonal);
    RowToRow(grid, N, -1, -1, diagonal);
    RowToRow(grid, N, 1, -1, diagonal);
    RowToRow(grid, N, -1, 1, diagonal);
}
