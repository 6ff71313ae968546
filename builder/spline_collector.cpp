/*
 * Collects guide-spline polylines as world-space segments in a growing array and resamples them at
 * a fixed spacing. Collect walks the Splines list, and each node's shape adds one segment per pair
 * of consecutive points, plus a closing segment when the line is closed. A failed growth sets the
 * failed flag instead of stopping collection, so callers check Failed() afterwards.
 */
#include "builder/spline_collector.h"

#include <climits>
#include <cmath>

#include "builder/node_poly_shape.h"
#include "inode.h"
#include "no_throw.h"
#include "param_block2.h"
#include "poly_shape.h"
#include "terrain/land_params.h"

namespace {
constexpr int kInitialSegments = 1000;
}

SplineCollector::SplineCollector() {
    segments = NewArrayNoThrow<SplineSegment>(kInitialSegments).release();
    if (segments) capacity = kInitialSegments;
    else failed = true;
}

SplineCollector::~SplineCollector() { delete[] segments; }

bool SplineCollector::AddSegment(SplineSegment segment) {
    if (count == capacity) {
        // Grown by half in double and checked against INT_MAX before allocating: 1000 becomes
        // 1500, then 2250.
        const long long grown = static_cast<long long>(capacity * 1.5);
        SplineSegment* larger = grown > INT_MAX ? nullptr : NewArrayNoThrow<SplineSegment>(grown).release();
        if (!larger) {
            failed = true;
            return false;
        }
        for (int i = 0; i < count; ++i) larger[i] = segments[i];
        delete[] segments;
        segments = larger;
        capacity = static_cast<int>(grown);
    }
    segments[count++] = segment;
    return true;
}

bool SplineCollector::Collect(IParamBlock2* block) {
    for (int i = 0; i < kListSize; ++i) {
        INode* node = block->GetINode(pb_spline_node, 0, i);
        if (node) AddNodeShape(node);
    }
    return count > 0;
}

void SplineCollector::AddNodeShape(INode* node) {
    PolyShape shape;
    if (!NodePolyShape(node, shape)) return;

    const Matrix3 tm = node->GetObjectTM(0);
    for (int l = 0; l < shape.numLines; ++l) {
        const PolyLine& line = shape.lines[l];
        // The result of AddSegment is ignored; a failed growth shows up only through Failed().
        for (int j = 1; j < line.numPts; ++j) AddSegment(SplineSegment{line[j - 1].p * tm, line[j].p * tm});
        if (line.IsClosed() && line.numPts > 0) AddSegment(SplineSegment{line[line.numPts - 1].p * tm, line[0].p * tm});
    }
}

FBox2 SplineCollector::Bounds() const {
    FBox2 box;
    for (int i = 0; i < count; ++i) {
        box += Point2(segments[i].start.x, segments[i].start.y);
        box += Point2(segments[i].end.x, segments[i].end.y);
    }
    return box;
}

int SplineCollector::CountSamples(double spacing) const {
    // Starts at half a spacing, the same offset Resample starts from. With spacing 2 and planar
    // lengths 3 and 4, the total is 1 + 7 = 8, which gives 4. A NaN or negative result fails both
    // checks and yields -1.
    double total = 0.5 * spacing;
    for (int i = 0; i < count; ++i) {
        const Point3 d = segments[i].end - segments[i].start;
        total += std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
    }
    const double samples = std::trunc(total / spacing);
    return samples >= 0.0 && samples <= INT_MAX ? static_cast<int>(samples) : -1;
}

int SplineCollector::Resample(double spacing, SplineSample* out, int limit) const {
    int k = 0;
    double t = 0.5 * spacing;
    for (int i = 0; i < count; ++i) {
        const Point3& start = segments[i].start;
        Point3 d = segments[i].end - start;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A segment without extent in the plane adds no sample and keeps the running offset.
        if (length == 0.0f) continue;
        // Dividing by the planar length makes t move t units in x and y, with z changing in the
        // same proportion along the segment.
        d = d / length;
        t += length;
        for (; t >= 0.0; t -= spacing) {
            if (k == limit) return k;
            out[k++] = start + d * static_cast<float>(t);
        }
    }
    return k;
}
