#pragma once
// The surface builder: turns the terrain object's parameter block into the point and triangle set
// of the terrain mesh. One record that every stage works on; the stages live in their own files
// (spline_fit, platform_builder, metric, mesher) and Build sequences them.
#include <vector>
#include <windows.h>
#include "builder/insert_polyline.h"
#include "builder/matrix2x2.h"
#include "builder/mesher_types.h"
#include "builder/parallel_rows.h"
#include "builder/spline_collector.h"
#include "matrix3.h"
#include "point2.h"
#include "point3.h"

class IParamBlock2;
class ConstrainedTriangulation;
class TriangleLocator;
class RingRows;
class INode;
class Mesh;

// The function the host's progress start runs; the work itself follows between updates.
DWORD WINAPI ProgressNoop(LPVOID arg);

class SurfaceBuilder {
public:
    // Tuning constants, the same for every generation. Where one is used through its integer part,
    // that part is taken by truncation at each use.
    // Node count of a refinement level: (N - 1) * int(RefineFactor) + int(RefineOffset) must be
    // 2N - 1, since the refinement keeps the old nodes at even indices.
    static constexpr float RefineFactor = 2.0f;
    static constexpr float RefineOffset = 1.0f;
    // Ring points of the mesher's start fan (at least 6).
    static constexpr float RingPointCount = 6.0f;
    // Probed directions of the metric, pi/32 apart (at least 2, or the metric is singular).
    static constexpr float MetricDirectionCount = 32.0f;
    // Divisor of the second derivatives (three rows or columns are summed); fan points per pi of
    // open angle (three keeps fan triangles near equilateral).
    static constexpr float CurvatureScale = 3.0f;
    // Divisor of the mixed second difference (four terms) and factor on the cell size.
    static constexpr float MixedCurvatureScale = 4.0f;
    // Largest open angle, in units of pi/3; a wider one is taken as a reflex gap.
    static constexpr float GapAngleLimit = 5.0f;
    // Largest metric edge length as a share of the domain.
    static constexpr float MaxLengthFactor = 0.05f;
    // Largest growth of an edge length from one node to the next, in cells.
    static constexpr float SlopeLimitFactor = 0.5f;
    // Shortening of a long front edge toward the next front neighbour.
    static constexpr float EdgeShortenScale = 0.6f;
    static constexpr float EdgeShortenOffset = 0.4f;
    // Rounding of the fan point count before truncation.
    static constexpr float FanRoundingOffset = 0.5f;

    // The record. Arrays are owned by the builder and freed by Clear.
    bool built = false;
    int sampleCount = 0;
    SplineSample* samples = nullptr;     // host array allocator
    InsertPolyline* inserts = nullptr;   // insertCapacity records in storage from MaxHeapOperators::operator new
    int insertCount = 0;
    int insertCapacity = 0;
    float cell = 0.0f;
    Point2 origin;
    Point2 centre;
    int nodeCount = 0;
    float extent = 0.0f;
    float* heights = nullptr;            // N x N, node (ix, iy) at iy * N + ix
    int* ids = nullptr;                  // N x N 1-based material IDs
    int baseId = 0;
    Matrix2x2* metric = nullptr;         // N x N
    int pointCount = 0;
    int pointCapacity = 0;
    MesherPoint* points = nullptr;
    int triangleCount = 0;
    int triangleCapacity = 0;
    MesherTriangle* triangles = nullptr;
    int frontStart = 0;
    float radius = 0.0f;
    // Threads the grid stages may share their rows among (results are the same for every count);
    // the machine's processor count unless the caller sets another.
    int threadCount = MachineThreads();

    // --- Lifecycle and build sequence (surface_builder.cpp) ---
    SurfaceBuilder() = default;
    ~SurfaceBuilder();
    SurfaceBuilder(const SurfaceBuilder&) = delete;
    SurfaceBuilder& operator=(const SurfaceBuilder&) = delete;
    // Frees every array of a built builder; does nothing on one that is not built.
    void Clear();
    // Runs every stage up to the grown point and triangle set. False when the level count is below
    // 1, the Splines list yields no segment or the build's arrays cannot be allocated; the builder
    // is then empty. A cancel request is not a failure.
    bool Build(IParamBlock2* block);

    // --- Spline sampling and height-grid fit (spline_fit.cpp) ---
    // False when no segment was collected or the samples cannot be allocated; nothing is then held.
    bool InitFromSplines(IParamBlock2* block, int levels);
    // The 2 x 2 start grid of zeros; false when it cannot be allocated.
    bool InitHeightGrid();
    // One refinement level; false (grid unchanged) when the finer grid cannot be allocated.
    bool RefineGrid();
    void FitSweep(int stride);
    float HeightAt(Point2 p) const;
    Point3 SurfacePointAt(Point2 p) const;

    // --- Curvature metric (metric.cpp) ---
    // False when its arrays cannot be allocated (nothing of it is then held).
    bool BuildMetric();
    void NodeCurvature(int ix, int iy, Matrix2x2& out) const;
    void MetricAt(Point2 point, Matrix2x2& outMetric, int& outId) const;

    // --- Advancing-front mesher (mesher.cpp) ---
    int AddPoint(Point2 p);
    void AddTriangle(int a, int b, int c, int label);
    bool FindFrontNeighbours(int point, int& n1, int& n2) const;
    void MergePoints(int a, int b);
    // The start fan; false when its arrays cannot be allocated.
    bool InitFront();
    bool GrowStep();
    bool GrowAroundPoint(int point);
    int LabelAcrossEdge(int p, int q) const;
    void SmoothTriangleLabel(int triangle);
    void SmoothLabels();

    // --- Inserts (inserts.cpp) ---
    // Moves the record into the insert list and returns its slot; -1 (the record dropped) when the
    // list cannot grow.
    int AddInsert(InsertPolyline&& record);
    // Reads the Insert list into world-space polylines, one record per polyline of each shape.
    bool CollectInserts(IParamBlock2* block);

    // --- Mesh output (mesh_output.cpp) ---
    // The terrain mesh from the mesher alone, in the frame of tm.
    void MeshFromMesher(Mesh& mesh, Matrix3 tm);
    // The mesher's mesh, retriangulated with the insert outlines when they hold any point.
    void BuildMesh(Mesh& mesh, Matrix3 tm);
    // 0-based material ID of the first mesher triangle that holds p (found through the locator
    // over the mesher's triangles); base ID - 1 outside them all.
    int IdAt(Point2 p, const TriangleLocator& locator) const;

private:
    // Frees every array whatever the state; Clear and a failed build share it.
    void FreeArrays();
    // Whether a build of this many refinement levels over this many samples stays within the
    // memory the builder may ask of the host, counted at its peak (the grids of the metric stage).
    static bool FitsMemoryBudget(int levels, long long sampleCount);

    // --- Insert and mesh output helpers ---
    void AddNodeInserts(INode* node, int id, int type, int split);
    // Destroys every record (and so its points) and the storage.
    void FreeInserts();
    // The first closed insert with a type that changes faces and holds p (tested through its rows,
    // one per insert); null when none does.
    const InsertPolyline* DecidingInsert(Point2 p, const std::vector<RingRows>& rows) const;
    // Replaces the mesh with the triangulation's result: material IDs, holes cut, the split
    // outlines selected and the mesh cut apart along them.
    void WriteConstrainedMesh(Mesh& mesh, const Matrix3& tm, const ConstrainedTriangulation& tri) const;

    // --- Mesher and metric helpers ---
    // Makes room for a fan of that many triangles and its new points before any of it is added;
    // false (and the growth stops) when the arrays cannot grow.
    bool ReserveFan(int fanTriangles);
    // Moves a mesher point and keeps its distance from the centre current.
    void MovePoint(int p, Point2 position);
    // Set when a fan found no room; the growth then ends with the mesh grown so far.
    bool fanOutOfRoom = false;
};

// Stretches M's largest probed direction and its minor length into a clamped stretch matrix.
void ClampStretch(Matrix2x2& m, float maxLength);
