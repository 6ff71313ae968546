/*
 * Keeps an editable spline as a PolyShape that serves as both its spline and its polyline form.
 * Conversion returns the object itself, MakePolyShape copies the shape out, and the deform box is
 * built from the stored points. Save writes one chunk per polyline, flags then points, and Load
 * rebuilds the shape from those chunks, emptying it again if any chunk fails.
 */
#include "spline_shape.h"

#include <algorithm>
#include "chunk_helpers.h"
#include "finite_values.h"

namespace {
constexpr USHORT kLineChunk = 0x2600;
}

int SplineShape::CanConvertToType(Class_ID id) { return id == splineShapeClassID || id == genericShapeClassID; }

Object* SplineShape::ConvertToType(TimeValue, Class_ID id) { return CanConvertToType(id) ? this : nullptr; }

void SplineShape::MakePolyShape(TimeValue, PolyShape& out, int, BOOL) { out = shape; }

void SplineShape::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    box.Init();
    // With tm null the points are added as stored; a shape with no lines leaves the box as Init
    // left it.
    for (int i = 0; i < shape.numLines; ++i)
        for (int j = 0; j < shape.lines[i].numPts; ++j) box += tm ? shape.lines[i].pts[j].p * *tm : shape.lines[i].pts[j].p;
}

ReferenceTarget* SplineShape::Clone(RemapDir& remap) {
    auto* copy = new SplineShape();
    copy->shape = shape;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult SplineShape::Save(ISave* isave) {
    for (int i = 0; i < shape.numLines; ++i) {
        const PolyLine& line = shape.lines[i];
        isave->BeginChunk(kLineChunk);
        IOResult res = WriteBytes(isave, &line.flags, sizeof line.flags);
        if (res == IO_OK) res = WriteBytes(isave, line.pts, sizeof(PolyPt) * line.numPts);
        // EndChunk runs even after a failed write, so the chunk is always closed before the error
        // is returned.
        isave->EndChunk();
        if (res != IO_OK) return res;
    }
    return IO_OK;
}

IOResult SplineShape::Load(ILoad* iload) {
    // Cleared first so that loaded lines are not appended to whatever the shape already held.
    shape.NewShape();
    bool ok = ReadChunks(iload, [&](USHORT id) {
        // Chunks with other IDs are accepted and skipped, so they do not fail the load.
        if (id != kLineChunk) return true;
        DWORD flags = 0;
        std::vector<PolyPt> points;
        // The points are what follows the flags; a chunk of sizeof flags + 3 * sizeof(PolyPt)
        // bytes yields three points, and any partial point fails the chunk.
        if (!ReadValue(iload, flags) || !ReadArray(iload, points, sizeof flags)) return false;
        // One non-finite point rejects the chunk, and so the whole load, before its line is added.
        if (!std::all_of(points.begin(), points.end(), [](const PolyPt& pt) { return IsFinite(pt.p); })) return false;
        PolyLine& line = shape.NewLine();
        line.flags = flags;
        for (const PolyPt& pt : points) line.Append(pt);
        return true;
    });
    if (ok) return IO_OK;
    // Lines read before the bad chunk are dropped, so a failed load leaves an empty shape rather
    // than a partial one.
    shape.NewShape();
    return IO_ERROR;
}
