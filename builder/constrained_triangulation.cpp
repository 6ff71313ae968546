#include "builder/constrained_triangulation.h"

#include <algorithm>
#include <cfenv>
#include <cstdlib>

#include "no_throw.h"

// The library's header leaves its real type and VOID to the includer; Debian builds it with double
// reals. It also defines INT_PTR, so it comes after every header that might use that name.
#define REAL double
#define VOID void
#include <triangle.h>

namespace {

// Frees what the library or we put into a record. holelist and regionlist are left alone: the
// library copies the input's pointers into its output, and the input carries none.
void FreeExchange(triangulateio* io) {
    if (!io) return;
    std::free(io->pointlist);
    std::free(io->pointattributelist);
    std::free(io->pointmarkerlist);
    std::free(io->trianglelist);
    std::free(io->triangleattributelist);
    std::free(io->trianglearealist);
    std::free(io->neighborlist);
    std::free(io->segmentlist);
    std::free(io->segmentmarkerlist);
    std::free(io->edgelist);
    std::free(io->edgemarkerlist);
    std::free(io->normlist);
    std::free(io);
}

triangulateio* NewExchange() {
    auto* io = static_cast<triangulateio*>(std::calloc(1, sizeof(triangulateio)));
    if (io) io->numberofcorners = 3;
    return io;
}

// The library drops a point that repeats another, keeping whichever copy its randomised sort meets
// first, and a segment ending on the dropped copy sends it into memory it never set up. So each
// place is handed over once, and segments name the one point there. Without room to sort, the
// points stay as they are.
void MergeRepeatedPoints(triangulateio* io) {
    const int n = io->numberofpoints;
    REAL* xy = io->pointlist;
    std::unique_ptr<int[]> order = NewArrayNoThrow<int>(static_cast<size_t>(n));
    std::unique_ptr<int[]> kept = NewArrayNoThrow<int>(static_cast<size_t>(n));
    if (!order || !kept) return;
    for (int i = 0; i < n; ++i) order[i] = i;
    auto same = [xy](int a, int b) { return xy[2 * a] == xy[2 * b] && xy[2 * a + 1] == xy[2 * b + 1]; };
    std::sort(order.get(), order.get() + n, [xy](int a, int b) {
        if (xy[2 * a] != xy[2 * b]) return xy[2 * a] < xy[2 * b];
        if (xy[2 * a + 1] != xy[2 * b + 1]) return xy[2 * a + 1] < xy[2 * b + 1];
        return a < b;
    });
    // kept[i]: the first point at i's place, then (for first points) its index in the merged list.
    for (int k = 0; k < n; ++k) kept[order[k]] = k > 0 && same(order[k - 1], order[k]) ? kept[order[k - 1]] : order[k];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (kept[i] != i) {
            kept[i] = kept[kept[i]];
            continue;
        }
        xy[2 * count] = xy[2 * i];
        xy[2 * count + 1] = xy[2 * i + 1];
        kept[i] = count++;
    }
    io->numberofpoints = count;
    for (int e = 0; e < 2 * io->numberofsegments; ++e) io->segmentlist[e] = kept[io->segmentlist[e]];
}

}  // namespace

ConstrainedTriangulation::ConstrainedTriangulation(int pointCount, int segmentCount)
    : in(NewExchange()), out(NewExchange()) {
    if (!in || !out) return;
    in->numberofpoints = pointCount;
    in->numberofsegments = segmentCount;
    in->pointlist = static_cast<REAL*>(std::calloc(static_cast<size_t>(pointCount) * 2, sizeof(REAL)));
    in->segmentlist = static_cast<int*>(std::calloc(static_cast<size_t>(segmentCount) * 2, sizeof(int)));
    in->segmentmarkerlist = static_cast<int*>(std::calloc(static_cast<size_t>(segmentCount), sizeof(int)));
    allocated = in->pointlist && (segmentCount == 0 || (in->segmentlist && in->segmentmarkerlist));
}

ConstrainedTriangulation::~ConstrainedTriangulation() {
    FreeExchange(in);
    FreeExchange(out);
}

void ConstrainedTriangulation::SetPoint(int i, Point2 p) {
    in->pointlist[2 * i] = static_cast<REAL>(p.x);
    in->pointlist[2 * i + 1] = static_cast<REAL>(p.y);
}

void ConstrainedTriangulation::SetSegment(int s, int a, int b, int marker) {
    in->segmentlist[2 * s] = a;
    in->segmentlist[2 * s + 1] = b;
    in->segmentmarkerlist[s] = marker;
}

void ConstrainedTriangulation::Run() {
    MergeRepeatedPoints(in);
    char switches[] = "zpqcQ";
    // The library sets the processor's precision for its exact arithmetic and, on some builds,
    // unmasks floating-point traps with it; the caller's environment comes back whole.
    std::fenv_t caller;
    std::fegetenv(&caller);
    triangulate(switches, in, out, nullptr);
    std::fesetenv(&caller);
}

int ConstrainedTriangulation::PointCount() const { return out->numberofpoints; }

Point2 ConstrainedTriangulation::PointAt(int i) const {
    return Point2(static_cast<float>(out->pointlist[2 * i]), static_cast<float>(out->pointlist[2 * i + 1]));
}

int ConstrainedTriangulation::TriangleCount() const { return out->numberoftriangles; }

int ConstrainedTriangulation::Corner(int triangle, int j) const { return out->trianglelist[3 * triangle + j]; }

int ConstrainedTriangulation::SegmentCount() const { return out->numberofsegments; }

int ConstrainedTriangulation::SegmentEnd(int segment, int j) const { return out->segmentlist[2 * segment + j]; }

int ConstrainedTriangulation::SegmentMarker(int segment) const { return out->segmentmarkerlist[segment]; }
