// What the terrain shows in a viewport: its icon, outlines and mesh, in which colours, what a
// click hits, the boxes the viewports frame, and how a click and drag create it.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

#include "custom_controls.h"
#include "display_manager.h"
#include "host_window_classes.h"
#include "message_pump.h"
#include "plugin/gizmo_drawing.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"
#include "terrain/land_create_callback.h"
#include "terrain_scene.h"
#include "ui_colors.h"
#include "recording_viewport.h"

using recording::RecordingViewport;
using terrain_scene::TerrainScene;

namespace {

// Segments of the square plus ten per arc: two arcs at the ends of each curve, two for each inner span.
constexpr int iconSegments = 4 + 10 * (6 + 2 + 2 + 2 + 2 + 4 + 4);

// Colours arrive as fractions such as 128/255, so each component is compared within 1e-6 instead
// of exactly.
void ExpectColor(const Point3& got, const Point3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
    EXPECT_NEAR(got.z, want.z, 1e-6f);
}

// Fixture for drawing and hit tests; every test here draws into the recording viewport, which
// places world (x, y) at pixel (200 + x, 200 - y).
class LandDisplay : public TerrainScene {
protected:
    void SetUp() override {
        TerrainScene::SetUp();
        // At size 20 the icon square spans -20 to 20 locally, so with the node at the origin it
        // covers pixels 180 to 220 both ways.
        land->iconSize = 20.0f;
        // With retained mode off, Display sends the mesh through the recording viewport's graphics
        // window, where the tests count its segments and triangles.
        MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(false);
    }
    void TearDown() override {
        // Reset here as well, because the hardware viewport test turns retained mode on, and the
        // next test would otherwise start with it on.
        MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(false);
        TerrainScene::TearDown();
    }
    // One polyline of three points, which draws as exactly two segments; the selected-node tests
    // count those two ahead of the icon's.
    void GiveOutline() {
        PolyLine& line = land->Outlines().NewLine();
        for (Point3 p : {Point3(-5, 0, 0), Point3(5, 0, 0), Point3(5, 3, 0)}) line.Append(PolyPt(p));
    }
    // A point hit at pixel (x, y) with no flags; the tests read 1 as a hit and 0 as a miss.
    int Hit(int x, int y) {
        IPoint2 p(x, y);
        return land->HitTest(0, node, HITTYPE_POINT, 0, 0, &p, &vpt);
    }
    RecordingViewport vpt;
};

TEST(GizmoDrawing, ArcRunsFromStartToEndInTenSegmentsThroughTheEllipse) {
    // Draws from (1, 0) to (0, 2) and checks that the ten segments join end to start.
    RecordingViewport vpt;
    DrawGizmoArc(&vpt.gw, Point3(1, 0, 0), Point3(1, 2, 0), Point3(0, 2, 0));
    const auto& segs = vpt.gw.segments;
    ASSERT_EQ(segs.size(), 10u);
    EXPECT_EQ(segs.front().a, Point3(1, 0, 0));
    for (size_t i = 1; i < segs.size(); ++i) EXPECT_EQ(segs[i].a, segs[i - 1].b);
    EXPECT_NEAR(segs.back().b.x, 0.0f, 1e-6f);
    EXPECT_NEAR(segs.back().b.y, 2.0f, 1e-6f);
    // The centre is (0, 0): every point lies on the ellipse x^2 + (y/2)^2 = 1, bulging outwards.
    for (const auto& s : segs) EXPECT_NEAR(s.b.x * s.b.x + s.b.y * s.b.y / 4.0f, 1.0f, 1e-5f);
    // Ten equal steps over a quarter turn are pi/20 each, so the fifth segment ends at pi/4, where
    // x is cos(pi/4), about 0.7071.
    EXPECT_NEAR(segs[4].b.x, std::cos(0.25f * 3.14159265f), 1e-6f);
}

TEST(GizmoDrawing, SmoothCurvePassesThroughItsPointsAndSkipsWhenAsked) {
    RecordingViewport vpt;
    Point3 pts[4] = {Point3(0, 0, 0), Point3(1, 1, 0), Point3(2, 0, 0), Point3(3, 1, 0)};
    // With 1 as the last argument nothing is drawn; the call with 0 below draws the curve.
    DrawSmoothCurve(&vpt.gw, pts, 4, 1);
    EXPECT_TRUE(vpt.gw.segments.empty());
    DrawSmoothCurve(&vpt.gw, pts, 4, 0);
    const auto& segs = vpt.gw.segments;
    // Four points make three spans: each end span is one arc and the inner span two, so four arcs
    // of ten segments give 40.
    ASSERT_EQ(segs.size(), 40u);
    EXPECT_EQ(segs[0].a, pts[0]);
    for (size_t i = 1; i < segs.size(); ++i) {
        EXPECT_NEAR(segs[i].a.x, segs[i - 1].b.x, 1e-5f);
        EXPECT_NEAR(segs[i].a.y, segs[i - 1].b.y, 1e-5f);
    }
    // Segment 9 ends the first arc at the second point (x = 1), segment 29 ends the inner span at
    // the third (x = 2), and segment 39 ends at the last (y = 1).
    EXPECT_NEAR(segs[9].b.x, 1.0f, 1e-5f);
    EXPECT_NEAR(segs[29].b.x, 2.0f, 1e-5f);
    EXPECT_NEAR(segs[39].b.y, 1.0f, 1e-5f);
}

// Everything the icon draws comes in a single batch: the four square edges first, then the seven
// curves scaled by the icon size.
TEST_F(LandDisplay, IconIsTheScaledSquareAndSevenCurvesInOneBatch) {
    land->DrawIcon(&vpt.gw);
    const auto& segs = vpt.gw.segments;
    ASSERT_EQ(segs.size(), static_cast<size_t>(iconSegments));
    EXPECT_EQ(vpt.gw.batches, 1);
    EXPECT_EQ(segs[0].a, Point3(-20, -20, 0));
    EXPECT_EQ(segs[0].b, Point3(-20, 20, 0));
    EXPECT_EQ(segs[1].a, Point3(20, -20, 0));
    EXPECT_EQ(segs[3].b, Point3(20, 20, 0));
    // Curve 1 starts at (-0.31, 1) and ends at (1, 0.97).
    EXPECT_NEAR(segs[4].a.x, -0.31f * 20, 1e-5f);
    EXPECT_NEAR(segs[4].a.y, 20.0f, 1e-5f);
    // Curve 1 has five points, so six arcs and 60 segments, indices 4 to 63; segment 63 therefore
    // ends it at (1, 0.97) times 20.
    EXPECT_NEAR(segs[63].b.x, 20.0f, 1e-4f);
    EXPECT_NEAR(segs[63].b.y, 0.97f * 20, 1e-4f);
}

TEST_F(LandDisplay, EveryCurveOfTheIconRunsThroughItsPoints) {
    // Curve points in icon units, which the icon scales by iconSize, here 20.
    const std::vector<std::vector<Point2>> curves = {
        {{-0.31f, 1}, {-0.48f, 0.64f}, {-0.47f, 0.21f}, {0.09f, 0.76f}, {1, 0.97f}},
        {{-0.09f, 1}, {-0.25f, 0.73f}, {0.23f, 1}},
        {{-0.82f, 1}, {-0.71f, -0.03f}, {-1, -0.71f}},
        {{-1, 0.5f}, {-0.88f, 0.1f}, {-1, -0.3f}},
        {{1, 0.73f}, {-0.18f, 0.19f}, {-0.83f, -1}},
        {{1, 0.28f}, {0.01f, -0.02f}, {-0.26f, -0.85f}, {1, -0.81f}},
        {{1, -0.04f}, {0.43f, -0.19f}, {0.22f, -0.57f}, {1, -0.48f}},
    };
    land->DrawIcon(&vpt.gw);
    const auto& segs = vpt.gw.segments;
    ASSERT_EQ(segs.size(), static_cast<size_t>(iconSegments));
    // The square's edges in drawing order: left, right, bottom, top.
    const Point3 square[4][2] = {{{-20, -20, 0}, {-20, 20, 0}}, {{20, -20, 0}, {20, 20, 0}},
                                 {{-20, -20, 0}, {20, -20, 0}}, {{-20, 20, 0}, {20, 20, 0}}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(segs[e].a, square[e][0]) << "edge " << e;
        EXPECT_EQ(segs[e].b, square[e][1]) << "edge " << e;
    }
    // Each span between two points is two arcs of ten segments; the end spans one.
    size_t base = 4;
    for (size_t c = 0; c < curves.size(); ++c) {
        const std::vector<Point2>& pts = curves[c];
        const size_t n = pts.size();
        for (size_t k = 0; k < n; ++k) {
            // The first point starts the curve and the last ends segment base + 20(n - 2) - 1;
            // inner point k ends the first arc of its span, at base + 20k - 11; for k = 1 that is
            // base + 9, the end of the first ten segments.
            const Point3 at = k == 0 ? segs[base].a : k == n - 1 ? segs[base + 20 * (n - 2) - 1].b : segs[base + 20 * k - 11].b;
            EXPECT_NEAR(at.x, pts[k].x * 20.0f, 1e-4f) << "curve " << c + 1 << " point " << k;
            EXPECT_NEAR(at.y, pts[k].y * 20.0f, 1e-4f) << "curve " << c + 1 << " point " << k;
            EXPECT_EQ(at.z, 0.0f);
        }
        // Each curve takes 20(n - 2) segments: 60 for five points, 20 for three, 40 for four.
        base += 20 * (n - 2);
    }
    // 4 + 60 + 20 + 20 + 20 + 20 + 40 + 40 = 224, which is iconSegments, so no segment is left
    // over.
    EXPECT_EQ(base, segs.size());

    // The icon shows from a size of 0.1 on.
    for (float size : {0.0999f, 0.1f}) {
        vpt.gw.segments.clear();
        // 0.0999 falls below the 0.1 threshold and draws nothing, while 0.1 draws the whole icon.
        land->iconSize = size;
        land->DrawIcon(&vpt.gw);
        EXPECT_EQ(vpt.gw.segments.size(), size < 0.1f ? 0u : static_cast<size_t>(iconSegments)) << size;
    }
}

TEST_F(LandDisplay, UnselectedNodeDrawsInItsWireColourWithoutOutlines) {
    node->SetSelected(false);
    // As a COLORREF, 0x00FF8000 is red 0, green 0x80 and blue 0xFF, which is where the expected
    // (0, 128/255, 1) comes from.
    node->SetWireColor(0x00FF8000);
    GiveOutline();
    land->Display(0, node, &vpt, 0);
    // Only the icon's segments are drawn; the outline given above does not appear while the node
    // is unselected.
    ASSERT_EQ(vpt.gw.segments.size(), static_cast<size_t>(iconSegments));
    for (const auto& s : vpt.gw.segments) ExpectColor(s.color, Point3(0.0f, 128.0f / 255.0f, 1.0f));
}

TEST_F(LandDisplay, SelectedNodeDrawsOutlinesInGizmoColourAndIconInSelectionColour) {
    node->SetSelected(true);
    // The translation lets the check below confirm that every segment is drawn through the node's
    // matrix rather than moved into world space.
    node->SetNodeTM(0, TransMatrix(Point3(7, 8, 9)));
    GiveOutline();
    land->Display(0, node, &vpt, 0);
    const auto& segs = vpt.gw.segments;
    ASSERT_EQ(segs.size(), static_cast<size_t>(2 + iconSegments));
    ExpectColor(segs[0].color, GetUIColor(COLOR_SEL_GIZMOS));
    ExpectColor(segs[1].color, GetUIColor(COLOR_SEL_GIZMOS));
    // Outline points stay in local coordinates, so the second segment still ends at (5, 3, 0).
    EXPECT_EQ(segs[1].b, Point3(5, 3, 0));
    for (size_t i = 2; i < segs.size(); ++i) ExpectColor(segs[i].color, GetUIColor(COLOR_SELECTION));
    for (const auto& s : segs) EXPECT_EQ(s.tm.GetTrans(), Point3(7, 8, 9));
}

TEST_F(LandDisplay, SmallIconVanishesButTheMeshIsStillDrawnAndHit) {
    GiveMesh(5.0f);
    // 0.05 is below the icon's 0.1 threshold, so only the mesh is left to draw and to hit.
    land->iconSize = 0.05f;
    land->Display(0, node, &vpt, 0);
    EXPECT_EQ(vpt.gw.segments.size(), 4u);  // the mesh's visible edges only
    // Pixel (230, 190) is world (30, 10), over the mesh; pixel (290, 200) is world (90, 0),
    // outside the mesh's box from -60 to 60.
    EXPECT_EQ(Hit(200 + 30, 200 - 10), 1);
    EXPECT_EQ(vpt.HitCount(), 0);  // mesh hits are not logged by the object
    EXPECT_EQ(Hit(200 + 90, 200), 0);
}

TEST_F(LandDisplay, AMeshHitEndsTheSearchOnlyWhenTheCallerAsks) {
    GiveMesh(5.0f);
    land->iconSize = 0.05f;
    // The point lies over the first face: asked to stop at the first hit, the second is not tried.
    const struct {
        int flags;
        int facesTried;
    } cases[] = {{0, 2}, {0x8, 1}, {0x4, 2}, {0x8 | 0x1, 1}};
    for (const auto& c : cases) {
        // The triangle counter records the faces tried by each call, so it is cleared before every
        // case.
        vpt.gw.triangles = 0;
        IPoint2 p(200 + 30, 200 - 10);
        EXPECT_EQ(land->HitTest(0, node, HITTYPE_POINT, 0, c.flags, &p, &vpt), 1) << c.flags;
        EXPECT_EQ(vpt.gw.triangles, c.facesTried) << c.flags;
    }
}

TEST_F(LandDisplay, AShadedViewportFillsTheMeshWithTheNodesMaterials) {
    GiveMesh(5.0f);
    node->SetWireColor(0x00FF8000);
    // GW_FLAT makes the view shaded; the node carries only its wire colour, and each of the two
    // fills takes that colour.
    vpt.gw.setRndLimits(GW_FLAT);
    land->Display(0, node, &vpt, 0);
    ASSERT_EQ(vpt.gw.triangles, 2);
    for (const Point3& fill : vpt.gw.fills) ExpectColor(fill, Point3(0.0f, 128.0f / 255.0f, 1.0f));
}

// Asked to use the viewport's damage rectangle, the display leaves out the faces and outlines
// wholly outside it; without that flag the rectangle is not looked at.
TEST_F(LandDisplay, TheDamageRectangleLimitsTheMeshAndOutlinesOnlyWhenAsked) {
    // A face and an outline on each side of x = 0; the view puts world (x, y) at pixel
    // (200 + x, 200 - y). The faces span pixels 140 to 190 and 210 to 260 across, 180 to 220
    // down; the outlines lie on row 170.
    Mesh& mesh = land->TerrainMesh();
    // The left face spans world x -60 to -10, which is pixels 140 to 190, and the right face 10 to
    // 60, which is pixels 210 to 260.
    mesh.setNumVerts(6);
    const float corners[6][2] = {{-60, -20}, {-10, -20}, {-10, 20}, {10, -20}, {60, -20}, {60, 20}};
    for (int i = 0; i < 6; ++i) mesh.setVert(i, corners[i][0], corners[i][1], 0.0f);
    mesh.setNumFaces(2);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[1].setVerts(3, 4, 5);
    for (int f = 0; f < 2; ++f) mesh.faces[f].setEdgeVisFlags(1, 1, 1);
    mesh.InvalidateGeomCache();
    // Outlines at y = 30 fall on row 170: the left covers pixels 150 to 180 and the right 220 to
    // 250.
    for (float x : {-50.0f, 20.0f}) {
        PolyLine& line = land->Outlines().NewLine();
        line.Append(PolyPt(Point3(x, 30.0f, 0.0f)));
        line.Append(PolyPt(Point3(x + 30.0f, 30.0f, 0.0f)));
    }
    node->SetSelected(true);
    // The icon falls below its threshold, so the faces and the outlines are the only segments
    // drawn.
    land->iconSize = 0.05f;
    vpt.gw.setRndLimits(GW_WIREFRAME | GW_FLAT);

    struct Case {
        int flags;
        RECT rect;
        bool faceLeft, faceRight, lineLeft, lineRight;
    };
    // Flags 0 and 0x2 ignore the rectangle; with 1 it takes its left and top edges as inside and
    // its right and bottom as outside, as the pairs 190/191, 211/210 and 171/170 show.
    const Case cases[] = {
        {0, {200, 0, 400, 400}, true, true, true, true},
        {0x2, {200, 0, 400, 400}, true, true, true, true},
        {1, {200, 0, 400, 400}, false, true, false, true},
        {1, {0, 0, 200, 400}, true, false, true, false},
        {1, {0, 0, 400, 400}, true, true, true, true},
        {1, {190, 0, 400, 400}, true, true, false, true},   // the left face ends on column 190
        {1, {191, 0, 400, 400}, false, true, false, true},
        {1, {0, 0, 211, 400}, true, true, true, false},     // the right face starts on column 210
        {1, {0, 0, 210, 400}, true, false, true, false},
        {1, {0, 0, 400, 171}, false, false, true, true},    // above the faces, over the outlines
        {1, {0, 0, 400, 170}, false, false, false, false},
        {1, {0, 221, 400, 400}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " rect " << c.rect.left << " " << c.rect.top
                                        << " " << c.rect.right << " " << c.rect.bottom);
        vpt.gw.segments.clear();
        vpt.gw.triangles = 0;
        vpt.SetDamage(c.rect);
        land->Display(0, node, &vpt, c.flags);
        int edges[2] = {0, 0}, lines[2] = {0, 0};
        // Segments starting at y = 30 belong to outlines and all others are face edges; the side
        // is the sign of x.
        for (const auto& seg : vpt.gw.segments) (seg.a.y == 30.0f ? lines : edges)[seg.a.x > 0 ? 1 : 0]++;
        // Each drawn face gives its three visible edges, while each outline gives one segment.
        EXPECT_EQ(edges[0], c.faceLeft ? 3 : 0);
        EXPECT_EQ(edges[1], c.faceRight ? 3 : 0);
        // Each face kept by the rectangle is filled once, so the triangle count equals the number
        // of faces kept.
        EXPECT_EQ(vpt.gw.triangles, int{c.faceLeft} + int{c.faceRight});
        EXPECT_EQ(lines[0], c.lineLeft ? 1 : 0);
        EXPECT_EQ(lines[1], c.lineRight ? 1 : 0);
    }
}

TEST_F(LandDisplay, HardwareViewportLeavesTheMeshToItsRenderItems) {
    GiveMesh(5.0f);
    GiveOutline();
    node->SetSelected(true);
    MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(true);
    land->Display(0, node, &vpt, 0);
#if HOST_RELEASE >= 2012
    // From release 2012 the four mesh edges are left to the render items, so only the outline's
    // two segments and the icon's remain.
    EXPECT_EQ(vpt.gw.segments.size(), static_cast<size_t>(2 + iconSegments));
#else
    EXPECT_EQ(vpt.gw.segments.size(), static_cast<size_t>(2 + iconSegments + 4));
#endif
}

#if HOST_RELEASE >= 2012
TEST_F(LandDisplay, RenderItemsFollowTheMeshAndVanishWithIt) {
    MaxSDK::Graphics::UpdateDisplayContext context;
    // With no mesh there is nothing to build, so the update reports false and keeps no render
    // item.
    EXPECT_FALSE(land->UpdateDisplay(0, context));
    EXPECT_EQ(land->GetRenderItems().GetNumberOfRenderItems(), 0u);
    GiveMesh(5.0f);
    EXPECT_TRUE(land->UpdateDisplay(0, context));
    ASSERT_EQ(land->GetRenderItems().GetNumberOfRenderItems(), 1u);
    // The single render item draws the mesh's two triangles.
    land->GetRenderItems().GetRenderItem(0).Draw(&vpt.gw);
    EXPECT_EQ(vpt.gw.triangles, 2);
    land->TerrainMesh().setNumVerts(0);
    land->TerrainMesh().setNumFaces(0);
    // Once the mesh is emptied, its render item goes away again.
    EXPECT_FALSE(land->UpdateDisplay(0, context));
    EXPECT_EQ(land->GetRenderItems().GetNumberOfRenderItems(), 0u);
}
#endif

TEST_F(LandDisplay, NewObjectHitsOnlyThroughItsIconAndRestoresTheLimits) {
    vpt.gw.setRndLimits(GW_WIREFRAME | GW_FLAT);
    // Pixel (240, 200) is world (40, 0), beside the square, which spans -20 to 20.
    EXPECT_EQ(Hit(200 + 40, 200), 0);  // beside the square: there is no mesh yet
    // The square's left side is on pixel column 180, so column 177 lies 3 pixels off it.
    EXPECT_EQ(Hit(200 - 20 - 3, 200 + 5), 1);  // 3 pixels off the left side of the square
    EXPECT_EQ(vpt.GetClosestHit(), node);
    // The hit test changes the rendering limits and the hit code while it works, and has put both
    // back by the time it returns.
    EXPECT_EQ(vpt.gw.getRndLimits(), GW_WIREFRAME | GW_FLAT);
    EXPECT_EQ(vpt.gw.checkHitCode(), 0);
    EXPECT_EQ(Hit(200 - 20 - 6, 200 + 5), 0);  // beyond the pick distance
    // Column 176 is 4 pixels off and still hits, while 175 and 174 do not, so the pick distance is
    // exactly 4.
    EXPECT_EQ(Hit(200 - 20 - 4, 200 + 5), 1);  // the pick distance is 4 pixels
    EXPECT_EQ(Hit(200 - 20 - 5, 200 + 5), 0);
}

TEST_F(LandDisplay, TheNearerOfTwoIconsIsTheClosestHit) {
    auto* other = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
    other->iconSize = 20.0f;
    INode* otherNode = TheHost().CreateObjectNode(other);
    // Moved 3 units left, the other icon's left side is on column 177.
    otherNode->SetNodeTM(0, TransMatrix(Point3(-3, 0, 0)));
    // The click lies 4 pixels left of this icon's side and 1 pixel left of the other's.
    IPoint2 p(200 - 20 - 4, 200 + 5);
    EXPECT_EQ(land->HitTest(0, node, HITTYPE_POINT, 0, 0, &p, &vpt), 1);
    EXPECT_EQ(other->HitTest(0, otherNode, HITTYPE_POINT, 0, 0, &p, &vpt), 1);
    ASSERT_EQ(vpt.HitCount(), 2);
    // Both clicks hit, yet the other icon is nearer (1 pixel against 4), so it is taken as the
    // closest hit.
    EXPECT_EQ(vpt.GetClosestHit(), otherNode);
}

TEST_F(LandDisplay, WindowBoxHitsOnlyAWholeIconAndCrossingBoxHitsAnyPart) {
    struct Case {
        IPoint2 corners[2];
        int crossing;
        int hit;
    };
    // The icon spans pixels 180 to 220 both ways.
    const Case cases[] = {
        {{IPoint2(170, 170), IPoint2(230, 230)}, 0, 1},
        {{IPoint2(170, 170), IPoint2(200, 230)}, 0, 0},
        {{IPoint2(170, 170), IPoint2(200, 230)}, 1, 1},
        {{IPoint2(100, 100), IPoint2(150, 150)}, 1, 0},
    };
    // With crossing 0 the box must enclose the icon's whole span from 180 to 220; with 1, covering
    // any part of it, such as the half from 180 to 200, is enough.
    for (const Case& c : cases) {
        IPoint2 corners[2] = {c.corners[0], c.corners[1]};
        EXPECT_EQ(land->HitTest(0, node, HITTYPE_BOX, c.crossing, 0, corners, &vpt), c.hit)
            << c.corners[1].x << " crossing " << c.crossing;
    }
}

TEST_F(LandDisplay, NewObjectIsBoundedByItsIcon) {
    node->SetNodeTM(0, TransMatrix(Point3(100, 0, 3)));
    Box3 world;
    land->GetWorldBoundBox(0, node, &vpt, world);
    // Without a mesh the box is the icon square, ±20 around the translation (100, 0, 3), and it
    // has no height.
    EXPECT_EQ(world.pmin, Point3(80, -20, 3));
    EXPECT_EQ(world.pmax, Point3(120, 20, 3));
}

// The world box of a turned or tilted node holds every corner of the icon and of the mesh's box.
TEST_F(LandDisplay, WorldBoxHoldsEveryCornerOfATurnedNode) {
    Matrix3 turned = RotateZMatrix(0.7853982f);
    turned.SetTrans(Point3(100, 0, 3));
    Matrix3 tilted = RotateXMatrix(0.4f) * RotateZMatrix(0.3f);
    tilted.SetTrans(Point3(-5, 7, 1));
    for (bool withMesh : {false, true}) {
        if (withMesh) GiveMesh(5.0f);
        for (const Matrix3& tm : {turned, tilted}) {
            SCOPED_TRACE(testing::Message() << "mesh " << withMesh << " trans " << tm.GetTrans().x);
            node->SetNodeTM(0, tm);
            Box3 want;
            want.Init();
            for (float x : {-20.0f, 20.0f})
                for (float y : {-20.0f, 20.0f}) want += Point3(x, y, 0.0f) * tm;
            if (withMesh)
                for (float x : {-60.0f, 60.0f})
                    for (float y : {-60.0f, 60.0f})
                        for (float z : {0.0f, 5.0f}) want += Point3(x, y, z) * tm;
            Box3 world;
            land->GetWorldBoundBox(0, node, &vpt, world);
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(world.pmin[a], want.pmin[a], 1e-4f) << a;
                EXPECT_NEAR(world.pmax[a], want.pmax[a], 1e-4f) << a;
            }
        }
    }
}

TEST_F(LandDisplay, BoxesHoldIconAndMeshAndTheDeformBoxIgnoresItsMatrix) {
    GiveMesh(5.0f);
    node->SetNodeTM(0, TransMatrix(Point3(1, 2, 3)));
    Box3 local, world, deform, deformMoved;
    land->GetLocalBoundBox(0, node, &vpt, local);
    land->GetWorldBoundBox(0, node, &vpt, world);
    Matrix3 moved = TransMatrix(Point3(50, 50, 50));
    land->GetDeformBBox(0, deform);
    land->GetDeformBBox(0, deformMoved, &moved, TRUE);
    // The local box is the union of the icon's ±20 square and the mesh's box, which reaches ±60
    // and rises to 5.
    EXPECT_EQ(local.pmin, Point3(-60, -60, 0));
    EXPECT_EQ(local.pmax, Point3(60, 60, 5));
    // The world box is the local one shifted by the translation (1, 2, 3).
    EXPECT_EQ(world.pmin, Point3(-59, -58, 3));
    EXPECT_EQ(world.pmax, Point3(61, 62, 8));
    // Passing a matrix with TRUE still gives the same box, so the deform box takes no account of
    // that matrix.
    EXPECT_EQ(deformMoved.pmin, deform.pmin);
    EXPECT_EQ(deformMoved.pmax, deform.pmax);
}

class LandCreation : public TerrainScene {
protected:
    // Reads pb_dummy_size at time 0 straight from the parameter block.
    float DummySize() {
        float size = 0;
        Interval valid = FOREVER;
        block->GetValue(pb_dummy_size, 0, size, valid);
        return size;
    }
    // Forwards one mouse event to the creation callback; each test has to assign callback before
    // it calls this.
    int Mouse(int msg, int point, IPoint2 m) { return callback->proc(&vpt, msg, point, 0, m, mat); }
    RecordingViewport vpt;
    Matrix3 mat;
    CreateMouseCallBack* callback = nullptr;
};

TEST_F(LandCreation, DragSizesTheIconAndAPlainClickGivesTen) {
    struct Case {
        IPoint2 release;
        float size;
    };
    for (Case c : {Case{IPoint2(235, 190), 25.0f}, Case{IPoint2(225, 170), 25.0f}, Case{IPoint2(210, 190), 10.0f}}) {
        callback = land->GetCreateMouseCallBack();
        EXPECT_EQ(Mouse(MOUSE_POINT, 0, IPoint2(210, 190)), CREATE_CONTINUE);
        // The press at pixel (210, 190) places the node at world (10, 10, 0); until the drag, the
        // size holds its starting value of 0.0001.
        EXPECT_EQ(mat.GetTrans(), Point3(10, 10, 0));
        EXPECT_FLOAT_EQ(DummySize(), 0.0001f);
        EXPECT_EQ(Mouse(MOUSE_MOVE, 1, c.release), CREATE_CONTINUE);
        EXPECT_EQ(Mouse(MOUSE_POINT, 1, c.release), CREATE_STOP);
        EXPECT_EQ(mat.GetTrans(), Point3(10, 10, 0));
        // The size equals the drag distance: (235, 190) is 25 units along x, and (225, 170) is
        // world (25, 30), 15 and 20 units away, which also makes 25; a release back on the press
        // point falls back to 10.
        EXPECT_FLOAT_EQ(DummySize(), c.size);
    }
}

TEST_F(LandCreation, TheOpenParametersRolloutFollowsTheDrag) {
    // The module instance is saved first and restored at the end, so later tests keep whatever
    // instance they started with.
    const HINSTANCE savedModule = GetModuleInstance();
    SetModuleInstance(GetModuleHandleW(nullptr));
    RegisterHostWindowClasses();
    land->BeginEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    const HWND parameters = Rollout(L"Parameters");
    ASSERT_NE(parameters, nullptr);
    ISpinnerControl* spinner = GetISpinner(GetDlgItem(parameters, IDC_DUMMY_SIZE_SPIN));
    const auto shown = [&] {
        wchar_t text[32] = {};
        GetWindowTextW(GetDlgItem(parameters, IDC_DUMMY_SIZE_EDIT), text, 32);
        return std::wcstof(text, nullptr);
    };

    callback = land->GetCreateMouseCallBack();
    Mouse(MOUSE_POINT, 0, IPoint2(210, 190));
    Mouse(MOUSE_MOVE, 1, IPoint2(235, 190));
    PumpMessages();
    // While the mouse moves, both the spinner and its edit box already show the dragged size,
    // before the button is released.
    EXPECT_FLOAT_EQ(spinner->GetFVal(), 25.0f);
    EXPECT_FLOAT_EQ(shown(), 25.0f);
    Mouse(MOUSE_POINT, 1, IPoint2(210, 190));
    PumpMessages();
    EXPECT_FLOAT_EQ(spinner->GetFVal(), 10.0f);
    EXPECT_FLOAT_EQ(shown(), 10.0f);

    ReleaseISpinner(spinner);
    land->EndEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    SetModuleInstance(savedModule);
}

TEST_F(LandCreation, FreeMoveShowsTheSnapAndRightClickAborts) {
    callback = land->GetCreateMouseCallBack();
    EXPECT_EQ(Mouse(MOUSE_FREEMOVE, 0, IPoint2(12, 34)), CREATE_CONTINUE);
    // Free movement before the first press sets the snap preview to the mouse position and does
    // not start the creation.
    EXPECT_EQ(vpt.GetSnapPreview(), IPoint2(12, 34));
    EXPECT_EQ(Mouse(MOUSE_POINT, 0, IPoint2(210, 190)), CREATE_CONTINUE);
    EXPECT_EQ(Mouse(MOUSE_ABORT, 1, IPoint2(210, 190)), CREATE_ABORT);
}

TEST_F(LandCreation, ObjectWithoutItsBlockIsStillPlaced) {
    LandObject bare;
    // Dropping reference 0 leaves the object without its block; placing it must still work.
    bare.DeleteReference(0);
    callback = bare.GetCreateMouseCallBack();
    EXPECT_EQ(Mouse(MOUSE_POINT, 0, IPoint2(230, 200)), CREATE_CONTINUE);
    EXPECT_EQ(Mouse(MOUSE_POINT, 1, IPoint2(250, 200)), CREATE_STOP);
    // Pixel (230, 200) maps to world (30, 0), so the node lands there even though no size can be
    // stored.
    EXPECT_EQ(mat.GetTrans(), Point3(30, 0, 0));
}

}  // namespace
