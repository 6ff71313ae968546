#include "builder/mesh_output.h"

#include <algorithm>
#include <new>

#include "bit_array.h"
#include "builder/constrained_triangulation.h"
#include "builder/grid_helpers.h"
#include "builder/parallel_rows.h"
#include "builder/surface_builder.h"
#include "builder/ring_rows.h"
#include "builder/triangle_locator.h"
#include "mesh.h"
#include "mn_mesh.h"

namespace {

// Every face of the terrain: corners as given, all edges shown, smoothing group 1 only.
void SetTerrainFace(Face& face, int a, int b, int c, int materialId) {
    face.setVerts(a, b, c);
    face.setEdgeVisFlags(1, 1, 1);
    face.setSmGroup(1);
    face.setMatID(static_cast<MtlID>(materialId));
}

// Below this many vertices or faces a thread of its own costs more than it saves.
constexpr int kItemsPerThread = 2048;

// Segments an insert of n points adds: a closed one returns to its first point.
int SegmentCount(const InsertPolyline& insert) {
    if (insert.count == 0) return 0;
    return insert.closed ? insert.count : insert.count - 1;
}

}  // namespace

MeshSideIndex::MeshSideIndex(Mesh& mesh) : start(mesh.getNumVerts() + 1, 0) {
    auto forSides = [&](auto&& visit) {
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            for (int j = 0; j < 3; ++j) {
                const int from = static_cast<int>(mesh.faces[f].getVert(j));
                const int to = static_cast<int>(mesh.faces[f].getVert((j + 1) % 3));
                visit(3 * f + j, std::min(from, to), std::max(from, to));
            }
        }
    };
    forSides([&](int, int low, int) { ++start[low + 1]; });
    for (size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    sides.resize(start.back());
    others.resize(start.back());
    std::vector<int> filled(start.begin(), start.end() - 1);
    forSides([&](int side, int low, int high) {
        sides[filled[low]] = side;
        others[filled[low]++] = high;
    });
}

int MeshSideIndex::Find(int a, int b) const {
    const int low = std::min(a, b), high = std::max(a, b);
    if (low < 0 || high >= static_cast<int>(start.size()) - 1) return -1;
    for (int k = start[low]; k < start[low + 1]; ++k)
        if (others[k] == high) return sides[k];
    return -1;
}

void SurfaceBuilder::MeshFromMesher(Mesh& mesh, Matrix3 tm) {
    const Matrix3 itm = Inverse(tm);
    mesh.Init();
    mesh.setNumVerts(pointCount, FALSE, TRUE);
    for (int i = 0; i < pointCount; ++i) mesh.setVert(i, SurfacePointAt(points[i].position) * itm);
    mesh.setNumFaces(triangleCount, FALSE, TRUE);
    for (int i = 0; i < triangleCount; ++i) {
        const MesherTriangle& t = triangles[i];
        SetTerrainFace(mesh.faces[i], t.a, t.b, t.c, t.label - 1);
    }
    mesh.buildBoundingBox();
}

int SurfaceBuilder::IdAt(Point2 p, const TriangleLocator& locator) const {
    const int t = locator.FirstHolding(p);
    return t >= 0 ? triangles[t].label - 1 : baseId - 1;
}

const InsertPolyline* SurfaceBuilder::DecidingInsert(Point2 p, const std::vector<RingRows>& rows) const {
    for (int i = 0; i < insertCount; ++i) {
        const InsertPolyline& insert = inserts[i];
        if (insert.closed && insert.type != 0 && rows[i].Contains(p)) return &insert;
    }
    return nullptr;
}

void SurfaceBuilder::BuildMesh(Mesh& mesh, Matrix3 tm) {
    MeshFromMesher(mesh, tm);
    int insertPoints = 0;
    int segments = 0;
    for (int i = 0; i < insertCount; ++i) {
        insertPoints += inserts[i].count;
        segments += SegmentCount(inserts[i]);
    }
    if (insertPoints == 0) return;

    ConstrainedTriangulation tri(pointCount + insertPoints, segments);
    // Without room for the exchange the mesher's mesh stays.
    if (!tri.Allocated()) return;
    for (int i = 0; i < pointCount; ++i) tri.SetPoint(i, points[i].position);
    int base = pointCount;
    int s = 0;
    for (int i = 0; i < insertCount; ++i) {
        const InsertPolyline& insert = inserts[i];
        for (int j = 0; j < insert.count; ++j) {
            tri.SetPoint(base + j, insert.points[j]);
            const int next = (j + 1) % insert.count;
            if (next > j || insert.closed) tri.SetSegment(s++, base + j, base + next, insert.split);
        }
        base += insert.count;
    }
    // Without a triangulation the mesher's mesh stays.
    if (!tri.Run()) return;

    try {
        WriteConstrainedMesh(mesh, tm, tri);
    } catch (const std::bad_alloc&) {
        // The mesh may be half written; the mesher's mesh is whole.
        MeshFromMesher(mesh, tm);
    }
}

void SurfaceBuilder::WriteConstrainedMesh(Mesh& mesh, const Matrix3& tm, const ConstrainedTriangulation& tri) const {
    const Matrix3 itm = Inverse(tm);
    mesh.setNumVerts(tri.PointCount(), FALSE, TRUE);
    // Every vertex and every face is worked out on its own, whichever thread takes it, so the mesh
    // is the same for any thread count.
    ParallelRows(threadCount, tri.PointCount(), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) mesh.setVert(i, SurfacePointAt(tri.PointAt(i)) * itm);
    }, kItemsPerThread);

    const int faceCount = tri.TriangleCount();
    mesh.setNumFaces(faceCount, FALSE, TRUE);
    const TriangleLocator locator(points, triangles, triangleCount);
    std::vector<RingRows> rows(insertCount);
    for (int i = 0; i < insertCount; ++i)
        if (inserts[i].closed && inserts[i].type != 0) rows[i] = RingRows(inserts[i].points, inserts[i].count);
    // A bit set is shared by its neighbouring faces' words, so each face marks its own byte.
    std::vector<char> hole(faceCount, 0);
    ParallelRows(threadCount, faceCount, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int k0 = tri.Corner(i, 0), k1 = tri.Corner(i, 1), k2 = tri.Corner(i, 2);
            const Point3 c = (mesh.verts[k0] + mesh.verts[k1] + mesh.verts[k2]) / 3.0f;
            const Point3 world = c * tm;
            const Point2 c2(world.x, world.y);
            SetTerrainFace(mesh.faces[i], k0, k1, k2, IdAt(c2, locator));
            if (const InsertPolyline* insert = DecidingInsert(c2, rows)) {
                if (insert->type == 1) mesh.setFaceMtlIndex(i, static_cast<MtlID>(insert->id - 1));
                else hole[i] = 1;
            }
        }
    }, kItemsPerThread);
    BitArray delfaces(faceCount);
    for (int i = 0; i < faceCount; ++i)
        if (hole[i]) delfaces.Set(i);

    BitArray selVerts(mesh.getNumVerts());
    // Three bits more than the mesh has face edges, as the host's edge selection is sized.
    BitArray selEdges(3 * faceCount + 3);
    const MeshSideIndex sideIndex(mesh);
    for (int s = 0; s < tri.SegmentCount(); ++s) {
        if (tri.SegmentMarker(s) == 0) continue;
        const int a = tri.SegmentEnd(s, 0), b = tri.SegmentEnd(s, 1);
        selVerts.Set(a);
        selVerts.Set(b);
        const int e = sideIndex.Find(a, b);
        if (e != -1) selEdges.Set(e);
    }
    mesh.vertSel = selVerts;
    mesh.edgeSel = selEdges;

    mesh.DeleteFaceSet(delfaces);
    mesh.DeleteIsoVerts();
    mesh.InvalidateGeomCache();

    // The poly mesh takes the edge selection as MN_SEL, the flag the cut follows.
    MNMesh mn;
    mn.Init();
    mn.Clear();
    mn.AddTri(mesh);
    mn.FillInMesh();
    mn.SplitFlaggedEdges(MN_SEL);
    mn.OutToTri(mesh);

    mesh.InvalidateTopologyCache();
    mesh.buildBoundingBox();
}
