#pragma once
// Stamps the platforms of the terrain's Platforms list into the height grid. Each platform gives a
// cut surface (the platform, rising outward at its cut slope) and a fill surface (falling outward at
// its fill slope); these merge into an upper envelope (lowest ceiling so far) and a lower envelope
// (highest floor so far), which are applied to the height and ID grids at the end. Works in grid
// coordinates: node (ix, iy) at (ix, iy), heights in world units.
#include "matrix3.h"
#include "point2.h"
#include "point3.h"

class IParamBlock2;
class Mesh;

// A lattice direction of the slope spreading.
struct GridStep {
    int dx = 0;
    int dy = 0;
};

class PlatformBuilder {
public:
    static constexpr int kStepSlots = 17 * 17;

    float upRise = 0.0f;    // height gained per grid unit along a cut slope
    float downRise = 0.0f;  // height lost per grid unit along a fill slope
    float cell = 0.0f;
    Point2 origin;
    int nodeCount = 0;
    float* upper = nullptr;   // N x N, start +1e30
    float* lower = nullptr;   // N x N, start -1e30
    int* upperIds = nullptr;
    int* lowerIds = nullptr;
    float* cut = nullptr;     // the platform being stamped
    float* fill = nullptr;
    int* cutIds = nullptr;
    int* fillIds = nullptr;

    // Allocates the eight grids; Allocated() tells whether that succeeded.
    PlatformBuilder(Point2 gridOrigin, float gridCell, int N, int baseId);
    ~PlatformBuilder();
    PlatformBuilder(const PlatformBuilder&) = delete;
    PlatformBuilder& operator=(const PlatformBuilder&) = delete;

    bool Allocated() const;

    // Stamps entry i of the Platforms list; false when the entry holds no node.
    bool BuildPlatform(IParamBlock2* block, int i);
    // Pushes heights under the upper and over the lower envelope; the lower one wins a conflict.
    void ApplyEnvelopes(float* heights, int* ids) const;

    void RasterizeMesh(Mesh& mesh, const Matrix3& tm, int platformId);
    void RasterizeTriangle(Point3 p0, Point3 p1, Point3 p2, int platformId);
    // Exact slopes in a band three grid units wide around the edge p-q.
    void EdgeSlopes(const Point3& p, const Point3& q);
    // Spreads the slopes of the current platform over the whole grid along 136 lattice directions.
    void BuildSlopes();
    // The 136 directions with |d|^2 <= 72 and coprime components, dy outer and dx inner from -8 to
    // 8; returns how many were written.
    static int FillSteps(GridStep (&steps)[kStepSlots]);
    static void PropagateFill(float* grid, int N, float rise, int dx, int dy);
    static void PropagateCut(float* grid, int N, float rise, int dx, int dy);

private:
    // Resets the per-platform grids for a new platform.
    void ResetPlatform(int upId, int downId);
    // Merges the current platform's surfaces into the envelopes.
    void MergeIntoEnvelopes();
    // Exclusive end of the row and column ranges that faces and edge bands stamp: the last row
    // and column are reached by the slope spreading only.
    int EndBound() const { return nodeCount - 1; }
};
