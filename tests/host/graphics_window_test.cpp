// What a graphics window in pick mode finds under a click: which faces and edges are hit, at what
// distance and depth, and how long it remembers the closest hit.
#include <gtest/gtest.h>

#include "graphics_window.h"

namespace {

// An orthographic view 100 pixels square, a pixel a unit: world (x, y, z) lands on window point
// (50 + x, 50 - y) at depth -z.
class PickWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ViewProjection view;
        view.width = view.height = 100;
        gw.SetView(view);
        gw.setRndLimits(GW_PICK);
    }
    // A point region at window point (x, y) with a pick distance of 4, and the hit code cleared.
    void Click(int x, int y) {
        IPoint2 p(x, y);
        MakeHitRegion(region, HITTYPE_POINT, 0, 4, &p);
        gw.setHitRegion(&region);
        gw.clearHitCode();
    }
    void Face(Point3 a, Point3 b, Point3 c) {
        Point3 corners[3] = {a, b, c};
        gw.triangle(corners, nullptr);
    }

    GraphicsWindow gw;
    HitRegion region;
};

TEST_F(PickWindow, AFaceIsHitInsideAndNearItsEdgesAndAFaceShrunkToAPointOnlyNearIt) {
    const Point3 o(0, 0, 0), x(20, 0, 0), y(0, 20, 0), p(10, 10, 0);
    const struct {
        const char* what;
        Point3 a, b, c;
        IPoint2 click;
        bool hit;
        DWORD distance;
    } cases[] = {
        {"inside", o, x, y, {55, 45}, true, 0},
        {"3 pixels off its side", o, x, y, {47, 45}, true, 3},
        {"5 pixels off its side", o, x, y, {45, 45}, false, 0},
        {"inside, corners the other way round", o, y, x, {55, 45}, true, 0},
        {"a point face, 7 pixels away", p, p, p, {55, 45}, false, 0},
        {"a point face, 1.4 pixels away", p, p, p, {61, 41}, true, 1},
    };
    for (const auto& c : cases) {
        Click(c.click.x, c.click.y);
        Face(c.a, c.b, c.c);
        EXPECT_EQ(gw.checkHitCode() != 0, c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(gw.getHitDistance(), c.distance) << c.what;
        }
    }
}

TEST_F(PickWindow, TheClosestHitIsTheNearestAtTheLeastDistanceAndOutlastsTheClearUntilANewRegion) {
    Click(55, 45);
    Face(Point3(0, 0, 0), Point3(20, 0, 0), Point3(0, 20, 0));
    Face(Point3(0, 0, 5), Point3(20, 0, 5), Point3(0, 20, 5));
    Face(Point3(0, 0, -5), Point3(20, 0, -5), Point3(0, 20, -5));
    Point3 nearLine[2] = {Point3(3, -20, 50), Point3(3, 20, 50)};  // 2 pixels off, nearest of all
    gw.segment(nearLine, 1);
    EXPECT_EQ(gw.getHitDistance(), 0u);
    EXPECT_FLOAT_EQ(gw.getHitDepth(), -5.0f);

    gw.clearHitCode();
    EXPECT_EQ(gw.checkHitCode(), 0);
    EXPECT_EQ(gw.getHitDistance(), 0u);
    EXPECT_FLOAT_EQ(gw.getHitDepth(), -5.0f);

    Click(55, 45);
    EXPECT_EQ(gw.getHitDistance(), 0xFFFFFFFFu);
    gw.segment(nearLine, 1);
    EXPECT_EQ(gw.getHitDistance(), 2u);
    EXPECT_FLOAT_EQ(gw.getHitDepth(), -50.0f);

    // Inside a sloping face the depth is the face's own at the point.
    Click(55, 45);
    Face(Point3(0, 0, 0), Point3(20, 0, 10), Point3(0, 20, 20));  // z = x / 2 + y
    EXPECT_FLOAT_EQ(gw.getHitDepth(), -7.5f);
}

}  // namespace
