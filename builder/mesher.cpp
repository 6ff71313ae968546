#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "builder/surface_builder.h"
#include "no_throw.h"

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;
// Room the start gives each mesher array.
constexpr int kInitialCapacity = 100;
// A fan holds at most this many triangles (its point list has one entry more).
constexpr int kMaxFanTriangles = 99;

// Makes room for needed records: a full array grows to the integer part of 1.5 times its
// capacity, as often as it takes, its records copied bitwise. False when a larger array cannot be
// allocated; the old one is then kept.
template <class Record>
bool GrowToHold(Record*& array, int count, int needed, int& capacity) {
    while (capacity < needed) {
        const int larger = static_cast<int>(static_cast<float>(capacity) * 1.5f);
        std::unique_ptr<Record[]> grown = NewArrayNoThrow<Record>(larger);
        if (!grown) return false;
        std::memcpy(static_cast<void*>(grown.get()), array, sizeof(Record) * count);
        delete[] array;
        array = grown.release();
        capacity = larger;
    }
    return true;
}

}  // namespace

int SurfaceBuilder::AddPoint(Point2 p) {
    if (!GrowToHold(points, pointCount, pointCount + 1, pointCapacity)) return -1;
    MesherPoint& point = points[pointCount];
    point = MesherPoint(p);
    point.distance = Length(p - centre);
    return pointCount++;
}

void SurfaceBuilder::AddTriangle(int a, int b, int c, int label) {
    if (!GrowToHold(triangles, triangleCount, triangleCount + 1, triangleCapacity)) return;
    const int t = triangleCount;
    points[a].AddIncident(t);
    points[b].AddIncident(t);
    points[c].AddIncident(t);
    triangles[t] = MesherTriangle(a, b, c, label);
    ++triangleCount;
}

bool SurfaceBuilder::InitFront() {
    delete[] points;
    delete[] triangles;
    std::unique_ptr<MesherPoint[]> newPoints = NewArrayNoThrow<MesherPoint>(kInitialCapacity);
    std::unique_ptr<MesherTriangle[]> newTriangles = NewArrayNoThrow<MesherTriangle>(kInitialCapacity);
    const bool allocated = newPoints && newTriangles;
    points = allocated ? newPoints.release() : nullptr;
    triangles = allocated ? newTriangles.release() : nullptr;
    pointCount = 0;
    triangleCount = 0;
    pointCapacity = triangleCapacity = allocated ? kInitialCapacity : 0;
    frontStart = 0;
    radius = 0.0f;
    fanOutOfRoom = false;
    if (!allocated) return false;

    const float half = static_cast<float>(nodeCount) * cell * 0.5f;
    centre = origin + Point2(half, half);
    Matrix2x2 uv;
    int id = 0;
    MetricAt(centre, uv, id);
    AddPoint(centre);
    const int ring = static_cast<int>(RingPointCount);
    for (int i = 0; i < ring; ++i) {
        const float angle = static_cast<float>(i / 3.0 * 3.14159265358979323846);
        AddPoint(centre + RowCombine(uv, std::cos(angle), std::sin(angle)));
    }
    // The fan always closes over six ring points, whatever the ring size.
    for (int i = 0; i < 6; ++i) AddTriangle(0, i + 1, (i + 1) % ring + 1, id);
    return true;
}

bool SurfaceBuilder::GrowStep() {
    float best = 1e30f;
    int bestIndex = -1;
    bool activeSeen = false;
    for (int i = frontStart; i < pointCount; ++i) {
        const MesherPoint& point = points[i];
        if (!point.active) {
            if (!activeSeen) ++frontStart;
            continue;
        }
        activeSeen = true;
        if (point.distance < best) {
            best = point.distance;
            bestIndex = i;
        }
    }
    // The growth moves out in rings; a point left far behind the ring reached means the front
    // has closed in on itself.
    if (radius > 1.5f * best) return false;
    radius = best;
    if (bestIndex < 0) return false;
    points[bestIndex].active = false;
    GrowAroundPoint(bestIndex);
    return !fanOutOfRoom;
}

bool SurfaceBuilder::FindFrontNeighbours(int p, int& n1, int& n2) const {
    n1 = -1;
    n2 = -1;
    const MesherPoint& point = points[p];
    for (int i = 0; i < point.incidentCount; ++i) {
        const MesherTriangle& t = triangles[point.incident[i]];
        if (n1 < 0) n1 = t.PrevCorner(p);
        if (n2 < 0) n2 = t.NextCorner(p);
        // An edge that another listed triangle has in the opposite sense is inside the fan.
        for (int j = 0; j < point.incidentCount; ++j) {
            const MesherTriangle& u = triangles[point.incident[j]];
            if (u.NextCorner(p) == n1) n1 = -1;
            if (u.PrevCorner(p) == n2) n2 = -1;
        }
    }
    return n1 >= 0 && n2 >= 0;
}

bool SurfaceBuilder::ReserveFan(int fanTriangles) {
    fanOutOfRoom = !GrowToHold(points, pointCount, pointCount + fanTriangles - 1, pointCapacity) ||
                   !GrowToHold(triangles, triangleCount, triangleCount + fanTriangles, triangleCapacity);
    return !fanOutOfRoom;
}

bool SurfaceBuilder::GrowAroundPoint(int i) {
    const Point2 v = points[i].position;
    const float span = static_cast<float>(nodeCount) * cell;
    const Point2 farCorner = origin + Point2(span, span);
    if (v.x < origin.x || v.y < origin.y || v.x > farCorner.x || v.y > farCorner.y) return false;

    Matrix2x2 uv;
    int id = 0;
    MetricAt(v, uv, id);
    const Matrix2x2 uvi = uv.Inverse();
    int n1 = -1;
    int n2 = -1;
    if (!FindFrontNeighbours(i, n1, n2)) return false;

    // Work in the unit space of the metric, where the target edge length is 1.
    Point2 dp = (points[n2].position - v) * uvi;
    Point2 dpy = (v - points[n1].position) * uvi;
    const Point2 dpx(dpy.y, -dpy.x);
    float gap = kPi - std::atan2(DotProd(dp, dpx), DotProd(dp, dpy));
    if (gap > GapAngleLimit / 3.0f * kPi) gap = gap - kTwoPi;
    int count = static_cast<int>(gap / kPi * CurvatureScale + FanRoundingOffset);
    if (count < 1) {
        MergePoints(n1, n2);
        return true;
    }
    count = std::min(count, kMaxFanTriangles);
    if (!ReserveFan(count)) return false;

    // A neighbour that was already picked (it lay outside the domain then) is never grown again;
    // pulled back inside, it would leave an unmeshed gap at the border, so it keeps its place.
    const float l2 = dp.Length();
    if (l2 > 1.0f) {
        dp = dp * (l2 * EdgeShortenScale + EdgeShortenOffset) / l2;
        if (points[n2].active) MovePoint(n2, v + dp * uv);
    }
    const float l1 = dpy.Length();
    if (l1 > 1.0f) {
        dpy = dpy * (l1 * 0.6f + 0.4f) / l1;
        if (points[n1].active) MovePoint(n1, v - dpy * uv);
    }

    int vNum[kMaxFanTriangles + 1];
    for (int k = 1; k < count; ++k) {
        const float a = gap * static_cast<float>(k) / static_cast<float>(count);
        const Point2 w = dpx * std::sin(a) - dpy * std::cos(a);
        vNum[k] = AddPoint(v + Normalize(w) * uv);
    }
    vNum[0] = n1;
    vNum[count] = n2;
    for (int k = 0; k < count; ++k) AddTriangle(i, vNum[k], vNum[k + 1], id);
    return true;
}

void SurfaceBuilder::MovePoint(int p, Point2 position) {
    points[p].position = position;
    points[p].distance = Length(position - centre);
}

void SurfaceBuilder::MergePoints(int a, int b) {
    MesherPoint& kept = points[a];
    MesherPoint& merged = points[b];
    const int listed = merged.incidentCount;
    for (int i = 0; i < listed; ++i) {
        const int t = merged.incident[i];
        triangles[t].ReplaceCorner(b, a);
        if (kept.incidentCount < MesherPoint::kIncidentSlots) kept.incident[kept.incidentCount++] = t;
    }
    // Points already picked stay where they are (see GrowAroundPoint): the merged point takes the
    // place of a picked one, else the midpoint.
    Point2 place = (kept.position + merged.position) * 0.5f;
    if (!kept.active) {
        place = kept.position;
    } else if (!merged.active) {
        place = merged.position;
    }
    MovePoint(a, place);
    merged.active = false;
}
