#include "builder/mesh_output.h"

#include <new>

#include "bit_array.h"
#include "builder/constrained_triangulation.h"
#include "builder/grid_helpers.h"
#include "builder/surface_builder.h"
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

// Segments an insert of n points adds: a closed one returns to its first point.
int SegmentCount(const InsertPolyline& insert) {
    if (insert.count == 0) return 0;
    return insert.closed ? insert.count : insert.count - 1;
}

}  // namespace

int FindMeshEdge(Mesh& mesh, int a, int b) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int j = 0; j < 3; ++j) {
            const int from = static_cast<int>(mesh.faces[f].getVert(j));
            const int to = static_cast<int>(mesh.faces[f].getVert((j + 1) % 3));
            if ((from == a && to == b) || (from == b && to == a)) return 3 * f + j;
        }
    }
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

const InsertPolyline* SurfaceBuilder::DecidingInsert(Point2 p) const {
    for (int i = 0; i < insertCount; ++i) {
        const InsertPolyline& insert = inserts[i];
        if (insert.closed && insert.type != 0 && PointInPolygon(p, insert.points, insert.count)) return &insert;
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
    tri.Run();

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
    for (int i = 0; i < tri.PointCount(); ++i) mesh.setVert(i, SurfacePointAt(tri.PointAt(i)) * itm);

    const int faceCount = tri.TriangleCount();
    mesh.setNumFaces(faceCount, FALSE, TRUE);
    BitArray delfaces(faceCount);
    const TriangleLocator locator(points, triangles, triangleCount);
    for (int i = 0; i < faceCount; ++i) {
        const int k0 = tri.Corner(i, 0), k1 = tri.Corner(i, 1), k2 = tri.Corner(i, 2);
        const Point3 c = (mesh.verts[k0] + mesh.verts[k1] + mesh.verts[k2]) / 3.0f;
        const Point3 world = c * tm;
        const Point2 c2(world.x, world.y);
        SetTerrainFace(mesh.faces[i], k0, k1, k2, IdAt(c2, locator));
        if (const InsertPolyline* insert = DecidingInsert(c2)) {
            if (insert->type == 1) mesh.setFaceMtlIndex(i, static_cast<MtlID>(insert->id - 1));
            else delfaces.Set(i);
        }
    }

    BitArray selVerts(mesh.getNumVerts());
    // Three bits more than the mesh has face edges, as the host's edge selection is sized.
    BitArray selEdges(3 * faceCount + 3);
    for (int s = 0; s < tri.SegmentCount(); ++s) {
        if (tri.SegmentMarker(s) == 0) continue;
        const int a = tri.SegmentEnd(s, 0), b = tri.SegmentEnd(s, 1);
        selVerts.Set(a);
        selVerts.Set(b);
        const int e = FindMeshEdge(mesh, a, b);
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
