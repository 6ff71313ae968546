// The camera's mapping between world points and pixels.
#include <gtest/gtest.h>

#include "render_camera.h"

namespace {

// Ten units in front of a camera of 90 degrees, the picture plane spans 20 units across.
TEST(RenderCamera, MapsKnownPointsToKnownPixels) {
    const RenderCamera camera(Point3(0.0f, -10.0f, 0.0f), Point3(), 90.0f);
    struct Case {
        Point3 world;
        float px, py;
    };
    // 200 × 100 pixels: 10 units of width per 100 pixels, and as many per pixel upwards.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 100.0f, 50.0f},
        {{5.0f, 0.0f, 0.0f}, 150.0f, 50.0f},   // right in the world is right in the picture
        {{0.0f, 0.0f, 2.5f}, 100.0f, 25.0f},   // up is up: a smaller row
        {{-10.0f, 0.0f, -5.0f}, 0.0f, 100.0f}, // the bottom left corner
        {{5.0f, 10.0f, 0.0f}, 125.0f, 50.0f},  // twice as far, half as far from the centre
    };
    for (const Case& c : cases) {
        float px = 0.0f, py = 0.0f;
        ASSERT_TRUE(camera.Project(c.world, 200, 100, px, py));
        EXPECT_NEAR(px, c.px, 1e-3f) << c.world.x << ' ' << c.world.y << ' ' << c.world.z;
        EXPECT_NEAR(py, c.py, 1e-3f) << c.world.x << ' ' << c.world.y << ' ' << c.world.z;
        // The pixel's ray runs back through the point.
        const Point3 dir = Normalize(camera.RayDirection(px, py, 200, 100));
        const Point3 toPoint = Normalize(c.world - camera.Position());
        EXPECT_NEAR(DotProd(dir, toPoint), 1.0f, 1e-5f);
    }
    float px, py;
    EXPECT_FALSE(camera.Project(Point3(0.0f, -20.0f, 0.0f), 200, 100, px, py));
}

TEST(RenderCamera, LooksStraightDownWithoutLosingItsBearings) {
    const RenderCamera camera(Point3(0.0f, 0.0f, 10.0f), Point3(), 90.0f);
    float px = 0.0f, py = 0.0f;
    ASSERT_TRUE(camera.Project(Point3(5.0f, 5.0f, 0.0f), 100, 100, px, py));
    EXPECT_NEAR(px, 75.0f, 1e-3f);
    EXPECT_NEAR(py, 25.0f, 1e-3f);
}

TEST(RenderCamera, FramingSeesTheWholeBox) {
    const Box3 box(Point3(-3.0f, 2.0f, 0.0f), Point3(7.0f, 4.0f, 1.0f));
    for (float aspect : {0.5f, 1.0f, 2.0f}) {
        const int width = int(100 * aspect), height = 100;
        const RenderCamera camera = RenderCamera::Framing(box, aspect);
        for (int i = 0; i < 8; ++i) {
            const Point3 corner(i & 1 ? box.pmax.x : box.pmin.x, i & 2 ? box.pmax.y : box.pmin.y,
                                i & 4 ? box.pmax.z : box.pmin.z);
            float px = 0.0f, py = 0.0f;
            ASSERT_TRUE(camera.Project(corner, width, height, px, py));
            EXPECT_TRUE(px >= 0.0f && px <= float(width) && py >= 0.0f && py <= float(height))
                << "aspect " << aspect << " corner " << i << " at " << px << ", " << py;
        }
    }
}

}  // namespace
