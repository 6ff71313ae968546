#include "terrain/uvw_mapping.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/node_poly_shape.h"
#include "inode.h"
#include "mesh.h"
#include "mn_mesh.h"
#include "param_block2.h"
#include "poly_shape.h"
#include "terrain/face_centre_grid.h"
#include "terrain/land_params.h"
#include "uvw_mapper.h"

namespace {

constexpr float kDegToRad = 0.0174532924f;
// The tile size the rollout's spinner stops at, taken for a width of exactly 0.
constexpr float kSmallestWidth = 0.001f;
// Marks a face that a strip has mapped; no later segment maps it again.
constexpr DWORD kTakenFlag = 0x2000000;
constexpr float kStraightLimit = 0.0001f;

Point3 Flat(Point3 p) { return Point3(p.x, p.y, 0.0f); }

// One UVWMap entry whose node gives a shape: its polylines, the node's frame and its sizes.
struct StripEntry {
    PolyShape shape;
    Matrix3 tm;
    int channel = 0;
    // Half the strip's width as set, where its outlines lie.
    float halfWidth = 0.0f;
    float halfZone = 0.0f;
    // Half widths per unit, for the coordinates.
    float coordScale = 0.0f;
    float angle = 0.0f;
};

// False for an entry without a node or whose node does not give a shape.
bool ReadStripEntry(IParamBlock2* block, int i, StripEntry& entry) {
    INode* node = block->GetINode(pb_uvw_node, 0, i);
    entry.channel = block->GetInt(pb_map_ch, 0, i);
    float width = block->GetFloat(pb_uvw_width, 0, i);
    const float zone = block->GetFloat(pb_uvw_zone, 0, i);
    entry.angle = block->GetFloat(pb_uvw_angle, 0, i);
    if (!node || !NodePolyShape(node, entry.shape)) return false;
    entry.tm = node->GetObjectTM(0);
    entry.halfWidth = width / 2.0f;
    entry.halfZone = zone / 2.0f;
    // A strip of no width has no scale across it: its coordinates are measured as the narrowest the
    // rollout sets, while its outlines stay on the path.
    if (width == 0.0f) width = kSmallestWidth;
    entry.coordScale = 1.0f / (width / 2.0f);
    return true;
}

// The four outline polylines of one path: zone and strip edges on either side, in terrain space.
struct StripOutline {
    PolyLine glineL, glineR, mlineL, mlineR;

    void AddCorner(const Point3& a, const Point3& perp, const StripEntry& entry, const Matrix3& itm) {
        glineL.Append(PolyPt((a + perp * entry.halfZone) * itm));
        glineR.Append(PolyPt((a - perp * entry.halfZone) * itm));
        mlineL.Append(PolyPt((a + perp * entry.halfWidth) * itm));
        mlineR.Append(PolyPt((a - perp * entry.halfWidth) * itm));
    }
    void AppendTo(PolyShape& shape) const {
        shape.Append(glineL);
        shape.Append(glineR);
        shape.Append(mlineL);
        shape.Append(mlineR);
    }
};

// Walks every polyline of the entry segment by segment, lays the outline points and hands each
// segment's start and end frames and corner directions to onSegment, then appends the outlines.
// onPolyline is called before a polyline's first segment.
template <class OnPolyline, class OnSegment>
void WalkStrip(StripEntry& entry, const Matrix3& itm, PolyShape& outlines, OnPolyline onPolyline,
               OnSegment onSegment) {
    for (int l = 0; l < entry.shape.numLines; ++l) {
        PolyLine& line = entry.shape.lines[l];
        const int n = line.NumPts();
        StripOutline outline;
        onPolyline();
        for (int k = 0; k < n; ++k) {
            const int k2 = (k + 1) % n;
            if (k2 < k && !line.IsClosed()) continue;
            Matrix3 m0, m1;
            const Point3 perp1 = PathFrameAt(line, k, entry.tm, m0);
            const Point3 perp2 = PathFrameAt(line, k2, entry.tm, m1);
            outline.AddCorner(m0.GetTrans(), perp1, entry, itm);
            // The end of the walk: an open path's last point, a closed path's return to its first.
            if ((k2 + 1) % n < k) outline.AddCorner(m1.GetTrans(), perp2, entry, itm);
            onSegment(m0, m1, perp1, perp2);
        }
        outline.AppendTo(outlines);
    }
}

// The faces a strip segment may map: their centres in world x and y, indexed by place, and those the
// last segment selected.
struct StripFaces {
    std::vector<Point2> centres;
    std::vector<char> live;
    std::unique_ptr<FaceCentreGrid> grid;
    std::vector<int> selected;
    // Until the first segment any face may carry a selection of its own.
    bool selectionUnknown = true;

    StripFaces(MNMesh& mn, const Matrix3& terrainTM) : centres(mn.FNum()), live(mn.FNum(), 0) {
        for (int f = 0; f < mn.FNum(); ++f) {
            MNFace* face = mn.F(f);
            if (face->GetFlag(MN_DEAD)) continue;
            Point3 sum;
            for (int j = 0; j < face->deg; ++j) sum += mn.P(face->vtx[j]);
            const Point3 c = (sum / static_cast<float>(face->deg)) * terrainTM;
            centres[f] = Point2(c.x, c.y);
            live[f] = 1;
        }
        grid = std::make_unique<FaceCentreGrid>(centres.data(), live);
    }

    void ClearSelection(MNMesh& mn) {
        if (selectionUnknown) {
            for (int f = 0; f < mn.FNum(); ++f) mn.F(f)->ClearFlag(MN_SEL);
            selectionUnknown = false;
        }
        for (int f : selected) mn.F(f)->ClearFlag(MN_SEL);
        selected.clear();
    }
};

// Selects the edges between faces of different material IDs and their end vertices.
void SelectMaterialBorders(MNMesh& mn) {
    for (int e = 0; e < mn.ENum(); ++e) mn.E(e)->ClearFlag(MN_SEL);
    for (int v = 0; v < mn.VNum(); ++v) mn.V(v)->ClearFlag(MN_SEL);
    for (int e = 0; e < mn.ENum(); ++e) {
        MNEdge* edge = mn.E(e);
        if (edge->f1 < 0 || edge->f2 < 0) continue;
        if (mn.F(edge->f1)->material == mn.F(edge->f2)->material) continue;
        edge->SetFlag(MN_SEL);
        mn.V(edge->v1)->SetFlag(MN_SEL);
        mn.V(edge->v2)->SetFlag(MN_SEL);
    }
}

// Maps, on the entry's channel, the faces not yet taken whose centres lie in the segment's zone.
void MapSegment(MNMesh& mn, StripFaces& faces, const StripEntry& entry, const Matrix3& itm, const Matrix3& m0,
                const Matrix3& m1, Point3 perp1, Point3 perp2, float& pathLength) {
    if (perp1 % perp2 < 0.0f) perp2 = -perp2;
    const Point3 a = m0.GetTrans(), b = m1.GetTrans();
    const Point3 corners[4] = {a + perp1 * entry.halfZone, a - perp1 * entry.halfZone, b - perp2 * entry.halfZone,
                               b + perp2 * entry.halfZone};
    Point2 zone[4];
    Point2 lo(corners[0].x, corners[0].y), hi = lo;
    for (int c = 0; c < 4; ++c) {
        zone[c] = Point2(corners[c].x, corners[c].y);
        lo = Point2(std::min(lo.x, zone[c].x), std::min(lo.y, zone[c].y));
        hi = Point2(std::max(hi.x, zone[c].x), std::max(hi.y, zone[c].y));
    }

    Matrix3 mtx = Inverse(m0 * itm);
    mtx.RotateZ(entry.angle * kDegToRad);
    mtx.Translate(Point3(pathLength, 0.0f, 0.0f));
    mtx.Scale(Point3(entry.coordScale, entry.coordScale, 1.0f), TRUE);
    pathLength += Length(Flat(b - a));
    const UVWMapper mapper(MAP_PLANAR, mtx, 1, 1.0f, 1.0f, 1.0f, 0, 0, 0);

    faces.ClearSelection(mn);
    // A centre inside the zone lies inside its box, so the faces filed away from the box never hold.
    faces.grid->ForEachNear(lo, hi, [&](int f) {
        MNFace* face = mn.F(f);
        if (face->GetFlag(kTakenFlag) || !PointInPolygon(faces.centres[f], zone, 4)) return;
        face->SetFlag(MN_SEL);
        face->SetFlag(kTakenFlag);
        faces.selected.push_back(f);
    });
    // With nothing selected the call maps nothing: the channel is live from the entry's start.
    if (!faces.selected.empty()) mn.ApplyMapper(mapper, entry.channel, TRUE);
}

}  // namespace

Point3 PathFrameAt(PolyLine& line, int i, const Matrix3& tm, Matrix3& frame) {
    const int n = line.NumPts();
    const int prev = (i + n - 1) % n, next = (i + 1) % n;
    const Point3 up(0.0f, 0.0f, 1.0f);
    const Point3 p = line[i].p * tm;
    const Point3 p0 = Flat(p);
    const bool first = prev > i && !line.IsClosed();
    const bool last = !first && next < i && !line.IsClosed();
    Point3 x = last ? -Normalize(Flat(line[prev].p * tm) - p0) : Normalize(Flat(line[next].p * tm) - p0);
    if (x == Point3()) x = Point3(1.0f, 0.0f, 0.0f);
    const Point3 y = Normalize(x ^ up);
    Point3 perp = y;
    if (!first && !last) {
        const Point3 r = Normalize(Flat(line[prev].p * tm) - p0);
        // A straight run or a turn back on itself has no corner to halve.
        if (Length(r ^ x) >= kStraightLimit) {
            perp = Normalize(r + x);
            if (perp % y < 0.0f) perp = -perp;
        }
    }
    frame = Matrix3(x, y, up, p);
    return perp;
}

void ApplyUVWMapping(Mesh& mesh, IParamBlock2* block, const Matrix3& terrainTM, PolyShape& outlines) {
    outlines.NewShape();
    const int mapCh = block->GetInt(pb_mapch, 0);
    float width = block->GetFloat(pb_width, 0);
    const float globalAngle = block->GetFloat(pb_globalangle, 0);
    if (width == 0.0f) width = kSmallestWidth;
    mesh.setMapSupport(0, TRUE);
    mesh.setMapSupport(mapCh, TRUE);

    Matrix3 gtm;
    gtm.IdentityMatrix();
    gtm.RotateZ(globalAngle * kDegToRad);
    const float tile = 1.0f / width;
    const UVWMapper gmapper(MAP_PLANAR, gtm, 1, tile, tile, tile, 0, 0, 0);
    mesh.ApplyMapper(gmapper, mapCh);

    MNMesh mn;
    mn.Init();
    mn.Clear();
    mn.AddTri(mesh);
    mn.FillInMesh();
    mn.InitMap(0);
    const Matrix3 itm = Inverse(terrainTM);
    SelectMaterialBorders(mn);
    mn.SetVertColor(UVVert(0.0f, 0.0f, 0.0f), 0, MN_SEL);
    StripFaces faces(mn, terrainTM);
    for (int f = 0; f < mn.FNum(); ++f) mn.F(f)->ClearFlag(kTakenFlag);

    for (int i = 0; i < kListSize; ++i) {
        StripEntry entry;
        if (!ReadStripEntry(block, i, entry)) continue;
        mn.InitMap(entry.channel);
        float pathLength = 0.0f;
        WalkStrip(
            entry, itm, outlines, [&] { pathLength = 0.0f; },
            [&](const Matrix3& m0, const Matrix3& m1, Point3 perp1, Point3 perp2) {
                MapSegment(mn, faces, entry, itm, m0, m1, perp1, perp2, pathLength);
            });
    }

    mn.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_FACE, kTakenFlag, false, true);
    mn.InvalidateGeomCache();
    mn.OutToTri(mesh);
    mesh.InvalidateGeomCache();
}

void BuildStripOutlines(IParamBlock2* block, const Matrix3& terrainTM, PolyShape& outlines) {
    const Matrix3 itm = Inverse(terrainTM);
    outlines.NewShape();
    for (int i = 0; i < kListSize; ++i) {
        StripEntry entry;
        if (!ReadStripEntry(block, i, entry)) continue;
        WalkStrip(entry, itm, outlines, [] {}, [](const Matrix3&, const Matrix3&, Point3, Point3) {});
    }
}
