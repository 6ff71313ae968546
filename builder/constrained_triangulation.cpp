#include "builder/constrained_triangulation.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "builder/planar_segments.h"

// The library's header leaves its real type and VOID to the includer; Debian builds it with double
// reals. It also defines INT_PTR, so it comes after every header that might use that name.
#define REAL double
#define VOID void
#include <triangle.h>

namespace {

constexpr long long kSteinerPerPoint = 4;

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

// Hands the input over as a planar straight-line graph: the library then meets no crossing, no
// repeated point and no overlap, whose handling in rounded arithmetic can end the process. False
// when it cannot be made (then nothing is to be triangulated) or memory runs out.
bool MakeInputPlanar(triangulateio* io) {
    try {
        PlanarSegments graph;
        graph.xy.assign(io->pointlist, io->pointlist + 2 * io->numberofpoints);
        graph.ends.assign(io->segmentlist, io->segmentlist + 2 * io->numberofsegments);
        graph.markers.assign(io->segmentmarkerlist, io->segmentmarkerlist + io->numberofsegments);
        if (!MakePlanar(graph)) return false;
        // One element more than the lists need, so that an empty list is still an allocation.
        auto* xy = static_cast<REAL*>(std::malloc(sizeof(REAL) * (graph.xy.size() + 1)));
        auto* ends = static_cast<int*>(std::malloc(sizeof(int) * (graph.ends.size() + 2)));
        auto* markers = static_cast<int*>(std::malloc(sizeof(int) * (graph.markers.size() + 1)));
        std::free(io->pointlist);
        std::free(io->segmentlist);
        std::free(io->segmentmarkerlist);
        io->pointlist = xy;
        io->segmentlist = ends;
        io->segmentmarkerlist = markers;
        if (!xy || !ends || !markers) return false;
        std::copy(graph.xy.begin(), graph.xy.end(), xy);
        std::copy(graph.ends.begin(), graph.ends.end(), ends);
        std::copy(graph.markers.begin(), graph.markers.end(), markers);
        io->numberofpoints = static_cast<int>(graph.xy.size() / 2);
        io->numberofsegments = static_cast<int>(graph.markers.size());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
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

bool ConstrainedTriangulation::Run() {
    if (!MakeInputPlanar(in)) return false;
    // Quality refinement of a graph whose segments meet at small angles can go on adding points
    // until memory runs out, which the library answers by ending the process. A site's inserts ask
    // for fewer added points than the points handed over, and even 200 lines a few metres apart
    // for under five times as many; so it stops at four times as many, a bound on time and memory
    // that a real site does not meet.
    char switches[32];
    std::snprintf(switches, sizeof switches, "zpqcQS%lld", kSteinerPerPoint * in->numberofpoints);
    // The library sets the processor's precision for its exact arithmetic and, on some builds,
    // unmasks floating-point traps with it; the caller's environment comes back whole.
    std::fenv_t caller;
    std::fegetenv(&caller);
    triangulate(switches, in, out, nullptr);
    std::fesetenv(&caller);
    return true;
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
