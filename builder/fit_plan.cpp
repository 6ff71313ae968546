#include "builder/fit_plan.h"

#include <algorithm>
#include <new>

#include "builder/parallel_rows.h"
#include "builder/surface_builder.h"
#include "builder/vector_code.h"
#include "no_throw.h"

// The sweeps write the grid one float at a time, where GCC would pair the stores of neighbouring
// corners: a store of two corners at once leaves the next sample, one cell along, a load that spans
// two stores, which the processor cannot forward from them and waits for instead. Sweep carries the
// mark too, so that the passes' loop may still be built into it. Clang has no such switch per function.
#if ORVALIS_VECTOR_EXTENSIONS && !defined(__clang__)
#define FIT_SCALAR_STORES __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define FIT_SCALAR_STORES
#endif

namespace {

// Samples below which the passes are not worth more than one thread.
constexpr int kSamplesForThreads = 65536;
// Tiles of 2^k x 2^k nodes share one entry of the table of last samples, k the smallest that keeps
// a row of the table within this many entries.
constexpr int kTilesPerRow = 257;
// Samples ahead of the leading pass whose cells are fetched into the cache.
constexpr int kPrefetchAhead = 32;
// Samples a thread's last pass does between telling the next thread how far it is.
constexpr int kPublishEvery = 64;
// Samples past the one it waits for that a sleeping thread's feeding pass must be before it wakes:
// a wake costs a few microseconds of the feeding thread, and this buys the woken one far longer.
constexpr int kWakeAhead = 1024;

// A sample resolved to its cell: the corner's node and the bilinear fractions, computed as the
// sweep defines them.
struct CellSample {
    int ix, iy;
    float fx, fy;
};

// False for a sample whose cell lies off the grid (only a first sample pushed past the margin can).
bool Resolve(const SurfaceBuilder& b, const SplineSample& s, CellSample& out) {
    const int N = b.nodeCount;
    const float qx = (s.x - b.origin.x) / b.cell;
    const float qy = (s.y - b.origin.y) / b.cell;
    if (!(qx > -1.0f && qx < static_cast<float>(N - 1)) || !(qy > -1.0f && qy < static_cast<float>(N - 1)))
        return false;
    out.ix = static_cast<int>(qx);
    out.iy = static_cast<int>(qy);
    out.fx = qx - static_cast<float>(out.ix);
    out.fy = qy - static_cast<float>(out.iy);
    return true;
}

// One sample's correction of its cell's corners. Taking the values rather than a record, and reading
// the corners once, keeps the compiler from reloading them after every store to the grid.
inline void FitCell(float* row, int n, float fx, float fy, float z) {
    const float gx = 1.0f - fx, gy = 1.0f - fy;
    const float c0 = row[0], c1 = row[1], c2 = row[n], c3 = row[n + 1];
    const float h = (c0 * gx + c1 * fx) * gy + (c2 * gx + c3 * fx) * fy;
    const float r = (z - h) * 0.3f;
    row[0] = c0 + r * gx * gy;
    row[1] = c1 + r * fx * gy;
    row[n] = c2 + r * gx * fy;
    row[n + 1] = c3 + r * fx * fy;
}

}  // namespace

FIT_SCALAR_STORES void FitPlan::SweepInOrder(const SurfaceBuilder& b, int stride, float* heights) {
    const int N = b.nodeCount;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int k = 0; k < b.sampleCount; k += stride) {
            CellSample c;
            if (!Resolve(b, b.samples[k], c)) continue;
            FitCell(heights + c.iy * N + c.ix, N, c.fx, c.fy, b.samples[k].z);
        }
    }
}

FitPlan::FitPlan(const SurfaceBuilder& b, int stride) : builder(b), stride(stride) {
    const int N = nodeCount = b.nodeCount;
    // The last sample is looked up per tile of nodes rather than per node: a tile's last sample is
    // never earlier than that of any node in it, so a pass may wait a little longer than it must but
    // never too little, and the table stays small enough for the cache.
    int tileShift = 0;
    while (((N - 1) >> tileShift) + 1 > kTilesPerRow) ++tileShift;
    const int tilesPerRow = ((N - 1) >> tileShift) + 1;
    const size_t tiles = static_cast<size_t>(tilesPerRow) * tilesPerRow;
    records = NewArrayNoThrow<Record>(static_cast<size_t>((b.sampleCount + stride - 1) / stride) + 1);
    const std::unique_ptr<int[]> last = NewArrayNoThrow<int>(tiles);
    if (!last) records.reset();
    if (!records) return;
    // Until the walk below, need holds the tile of the cell's lower-left corner, times four, plus 1
    // when the cell's right corners lie in the next tile along x and 2 when its upper ones do along y.
    for (int k = 0; k < b.sampleCount; k += stride) {
        CellSample c;
        if (!Resolve(b, b.samples[k], c)) continue;
        const int tx = c.ix >> tileShift, ty = c.iy >> tileShift;
        const int spans =
            (((c.ix + 1) >> tileShift) != tx ? 1 : 0) | (((c.iy + 1) >> tileShift) != ty ? 2 : 0);
        records[count++] =
            Record{c.iy * N + c.ix, (ty * tilesPerRow + tx) * 4 + spans, c.fx, c.fy, b.samples[k].z};
    }
    // Walking backwards, the first sample met in a tile is its last.
    std::fill_n(last.get(), tiles, -1);
    for (int i = count - 1; i >= 0; --i) {
        Record& r = records[i];
        const int tile = r.need >> 2;
        const int dx = r.need & 1, dy = r.need & 2 ? tilesPerRow : 0;
        int need = i;
        for (int t : {tile, tile + dx, tile + dy, tile + dx + dy}) {
            if (last[t] < 0) last[t] = i;
            need = std::max(need, last[t]);
        }
        r.need = need;
    }
}

FIT_SCALAR_STORES void FitPlan::Sweep(float* heights) {
    if (!records) {
        SweepInOrder(builder, stride, heights);
        return;
    }
    const int threads = count >= kSamplesForThreads ? std::min(builder.threadCount, kPasses) : 1;
    if (threads > 1) {
        for (PassProgress& p : progress) p.Reset();
        try {
            ParallelRows(threads, kPasses,
                         [this, heights](int first, int end) { SweepPasses(heights, first, end); });
            return;
        } catch (const std::bad_alloc&) {
            // Nothing has run when the helper cannot set its threads up; the passes run here instead.
        }
    }
    SweepPasses(heights, 0, kPasses);
}

FIT_SCALAR_STORES void FitPlan::SweepPasses(float* heights, int first, int end) {
    const int N = nodeCount;
    const Record* const rec = records.get();
    // next[p]: the next sample of pass p. Pass p may take sample i once pass p - 1 is past need(i):
    // the passes before `first` run on other threads and publish how far they are, the others are
    // here. The first pass is never held, so the passes always move.
    int next[kPasses] = {};
    PassProgress* const feed = first > 0 ? &progress[first - 1] : nullptr;
    int before = feed ? feed->Told() : count;
    int published = 0;
    while (next[end - 1] < count) {
        bool moved = false;
        for (int pass = first; pass < end; ++pass) {
            int& i = next[pass];
            if (i == count) continue;
            const Record& r = rec[i];
            if (pass == first) {
                if (feed && before <= r.need) before = feed->Told();
                if (before <= r.need) continue;
            } else if (next[pass - 1] <= r.need) {
                continue;
            }
            // The leading pass meets the cells first: their rows are asked for a few samples ahead.
            if (pass == first && i + kPrefetchAhead < count) {
                const float* ahead = heights + rec[i + kPrefetchAhead].node;
                PrefetchForWrite(ahead);
                PrefetchForWrite(ahead + N);
            }
            FitCell(heights + r.node, N, r.fx, r.fy, r.z);
            ++i;
            moved = true;
        }
        // The last pass here tells the next thread how far it is, every so often, at its end and
        // before this thread waits.
        const int done = next[end - 1];
        if (end < kPasses && (done - published >= kPublishEvery || done == count || (!moved && done > published))) {
            progress[end - 1].Tell(done);
            published = done;
        }
        // Nothing moved: every pass here waits, in the end on the first one, and so on the feed
        // (with no feed before it, the first pass always moves).
        if (!moved && feed) {
            const int need = rec[next[first]].need;
            before = feed->WaitPast(need, std::min(count, need + 1 + kWakeAhead));
        }
    }
}
