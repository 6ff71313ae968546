/*
 * Checks conversion between triangle, poly and spline-shape objects, the polylines a spline shape
 * hands out, copy independence of meshes and polyshapes, and object save/load. Objects are held in
 * ObjectPtr, which frees them with DeleteThis. A conversion that returns the object itself must
 * not get a second owner, which TriangleForm respects. The save/load test compares each loaded
 * object with its source through its triangle or polyline form, then feeds it a stream cut one
 * byte short.
 */
#include <gtest/gtest.h>

#include <memory>
#include "chunk_io.h"
#include "host/mesh_fixtures.h"
#include "poly_object.h"
#include "spline_shape.h"
#include "tri_object.h"

using namespace mesh_fixtures;

namespace {

// These objects are released through DeleteThis rather than delete, so unique_ptr needs this
// deleter.
struct DeleteObject {
    void operator()(Object* o) const { o->DeleteThis(); }
};
using ObjectPtr = std::unique_ptr<Object, DeleteObject>;

// Builds one open two-point line and one closed triangle. The caller owns the returned shape.
SplineShape* TwoLines() {
    auto* shape = new SplineShape();
    PolyLine& open = shape->shape.NewLine();
    open.Append(PolyPt(Point3(0.0f, 0.0f, 0.0f)));
    open.Append(PolyPt(Point3(5.0f, 0.0f, 1.0f)));
    PolyLine& closed = shape->shape.NewLine();
    for (Point3 p : {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 1.0f, 0.0f)}) closed.Append(PolyPt(p));
    closed.Close();
    return shape;
}

TEST(MeshObjects, ConvertBetweenTriangleAndPolyObjects) {
    auto* tri = new TriObject();
    tri->mesh = Grid(2);
    ObjectPtr triOwner(tri);
    EXPECT_TRUE(tri->CanConvertToType(polyObjectClassID));
    EXPECT_FALSE(tri->CanConvertToType(splineShapeClassID));
    // Converting to its own class returns the same pointer, which triOwner already owns.
    EXPECT_EQ(tri->ConvertToType(0, triObjectClassID), tri);
    EXPECT_EQ(tri->ConvertToType(0, splineShapeClassID), nullptr);

    ObjectPtr poly(tri->ConvertToType(0, polyObjectClassID));
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->ClassID(), polyObjectClassID);
    MNMesh& mm = static_cast<PolyObject*>(poly.get())->GetMesh();
    // A 2x2 grid has 8 triangles. Its edges come to 16: 6 horizontal, 6 vertical and 4 diagonals.
    EXPECT_EQ(mm.FNum(), 8);
    EXPECT_EQ(mm.ENum(), 16) << "the poly object comes with its edges";

    ObjectPtr back(poly->ConvertToType(0, triObjectClassID));
    ASSERT_NE(back, nullptr);
    // Going back to triangles must reproduce the source mesh exactly.
    ExpectSameMesh(static_cast<TriObject*>(back.get())->GetMesh(), tri->mesh);
}

TEST(MeshObjects, SplineShapeGivesItsPolylines) {
    ObjectPtr shape(TwoLines());
    EXPECT_TRUE(shape->CanConvertToType(genericShapeClassID));
    EXPECT_EQ(shape->ConvertToType(0, splineShapeClassID), shape.get());
    PolyShape out;
    out.NewLine().Append(PolyPt(Point3(9.0f, 9.0f, 9.0f)));  // replaced, not appended to
    static_cast<ShapeObject*>(shape.get())->MakePolyShape(0, out, PSHAPE_BUILTIN_STEPS, FALSE);
    // The preset line is gone: the open line, then the closed one.
    ASSERT_EQ(out.numLines, 2);
    EXPECT_EQ(out.lines[0].NumPts(), 2);
    EXPECT_FALSE(out.lines[0].IsClosed());
    EXPECT_TRUE(out.lines[1].IsClosed());
    EXPECT_EQ(out.lines[0][1].p, Point3(5.0f, 0.0f, 1.0f));
}

// Copies own their storage: the pointers the host exposes must follow the copy, not the original.
TEST(MeshObjects, CopiesDoNotShareStorage) {
    Mesh a = OneTriangle();
    Mesh b = a;
    b.verts[0] = Point3(7.0f, 7.0f, 7.0f);
    EXPECT_EQ(a.verts[0], Point3(0.0f, 0.0f, 0.0f));

    PolyShape s;
    s.NewLine().Append(PolyPt(Point3(1.0f, 0.0f, 0.0f)));
    // t must copy the point storage; otherwise the change through t would show in s.
    PolyShape t = s;
    t.lines[0].pts[0].p.x = 2.0f;
    t.Append(t.lines[0]);  // appending a line of the same shape, which moves the storage
    EXPECT_EQ(s.lines[0].pts[0].p.x, 1.0f);
    EXPECT_EQ(t.lines[1].pts[0].p.x, 2.0f);
}

// Copies out the triangle mesh. The converted object is deleted only when it is a new one, because
// the same pointer stays with its owner.
Mesh TriangleForm(Object* o) {
    Object* converted = o->ConvertToType(0, triObjectClassID);
    Mesh m = static_cast<TriObject*>(converted)->GetMesh();
    if (converted != o) converted->DeleteThis();
    return m;
}

TEST(MeshObjects, SaveAndLoadRoundTrip) {
    // The raw pointers below pass to the ObjectPtr in cases, which frees them.
    auto* tri = new TriObject();
    tri->mesh = Grid(1);
    AddPlanarMap(tri->mesh, 1, 1.0f);
    auto* poly = new PolyObject();
    poly->mm = MNMesh(Grid(2));
    struct Case {
        const char* name;
        ObjectPtr saved, loaded;
    };
    // Each case saves one object and loads the stream into a fresh object of the same class.
    Case cases[] = {
        {"triangle object", ObjectPtr(tri), ObjectPtr(new TriObject())},
        {"poly object", ObjectPtr(poly), ObjectPtr(new PolyObject())},
        {"spline shape", ObjectPtr(TwoLines()), ObjectPtr(new SplineShape())},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySave save;
        ASSERT_EQ(c.saved->Save(&save), IO_OK);
        MemoryLoad load(save.Bytes());
        ASSERT_EQ(c.loaded->Load(&load), IO_OK);
        // Compare through the triangle form and the polyline form.
        if (c.saved->CanConvertToType(triObjectClassID)) {
            ExpectSameMesh(TriangleForm(c.loaded.get()), TriangleForm(c.saved.get()));
        } else {
            PolyShape a, b;
            static_cast<ShapeObject*>(c.saved.get())->MakePolyShape(0, a);
            static_cast<ShapeObject*>(c.loaded.get())->MakePolyShape(0, b);
            ASSERT_EQ(a.numLines, b.numLines);
            for (int i = 0; i < a.numLines; ++i) {
                EXPECT_EQ(a.lines[i].flags, b.lines[i].flags);
                ASSERT_EQ(a.lines[i].numPts, b.lines[i].numPts);
                for (int j = 0; j < a.lines[i].numPts; ++j) EXPECT_EQ(a.lines[i][j], b.lines[i][j]);
            }
        }

        // The same stream cut short by one byte is refused.
        std::vector<unsigned char> cut(save.Bytes().begin(), save.Bytes().end() - 1);
        // The same loaded object is reused, so this load must fail on the truncated stream even
        // after a good load.
        MemoryLoad damaged(cut);
        EXPECT_EQ(c.loaded->Load(&damaged), IO_ERROR);
    }
}

}  // namespace
