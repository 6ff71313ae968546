#pragma once
// Gathers the guide splines of a terrain as straight world-space segments and resamples them into
// height samples at a fixed spacing.
#include "builder/grid_helpers.h"
#include "point3.h"

class IParamBlock2;
class INode;

struct SplineSegment {
    Point3 start;
    Point3 end;
};

// A height sample in world space: x, y and the height as z.
using SplineSample = Point3;

class SplineCollector {
public:
    SplineCollector();
    ~SplineCollector();
    SplineCollector(const SplineCollector&) = delete;
    SplineCollector& operator=(const SplineCollector&) = delete;

    // Collects every entry of the Splines list; true when at least one segment came of it.
    bool Collect(IParamBlock2* block);
    // Appends the segments of the node's shape; a node whose object is no shape adds nothing.
    void AddNodeShape(INode* node);
    // Appends one segment, growing the array by half its size when it is full. False when the
    // larger array cannot be allocated (the segment is then dropped and the collector marked
    // failed).
    bool AddSegment(SplineSegment segment);
    // The x, y bounds of every segment end point.
    FBox2 Bounds() const;
    // The number of samples that Resample writes at this spacing; -1 when it exceeds an int.
    int CountSamples(double spacing) const;
    // Writes at most limit samples into out; returns how many were written.
    int Resample(double spacing, SplineSample* out, int limit) const;

    int Count() const { return count; }
    const SplineSegment* Segments() const { return segments; }
    // True once an append could not grow the array; the collection is then incomplete.
    bool Failed() const { return failed; }

private:
    SplineSegment* segments = nullptr;
    int count = 0;
    int capacity = 0;
    bool failed = false;
};
