// What a raster window fills for triangles whose corners lie far outside it or at no number at all.
#include <gtest/gtest.h>

#include <limits>
#include "raster_window.h"

namespace {

// An orthographic view 20 pixels square, a pixel a unit: world (x, y) lands on window point
// (10 + x, 10 - y).
class FarTriangles : public ::testing::Test {
protected:
    void SetUp() override {
        ViewProjection view;
        view.width = view.height = 20;
        gw.SetView(view);
        gw.setRndLimits(GW_FLAT);
        gw.setColor(FILL_COLOR, Point3(1.0f, 1.0f, 1.0f));
    }
    int filled() {
        gw.Clear(0);
        Point3 c[3] = {corners[0], corners[1], corners[2]};
        gw.triangle(c, nullptr);
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) count += gw.Pixels().At(x, y) != 0;
        return count;
    }

    RasterWindow gw;
    Point3 corners[3];
};

TEST_F(FarTriangles, ATriangleReachingFarBeyondTheWindowFillsWhatItCovers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        Point3 a, b, c;
        int pixels;
    } cases[] = {
        // Corners beyond what an int holds, around the whole window.
        {"covering the window from 1e15 away", {-1e15f, -1e15f, 0.0f}, {1e15f, -1e15f, 0.0f}, {0.0f, 1e15f, 0.0f}, 400},
        {"beside the window, 1e15 away", {1e15f, 0.0f, 0.0f}, {2e15f, 0.0f, 0.0f}, {1e15f, 1e15f, 0.0f}, 0},
        {"a corner of no number", {nan, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 0},
        {"a corner at infinity", {-inf, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        corners[0] = c.a;
        corners[1] = c.b;
        corners[2] = c.c;
        EXPECT_EQ(filled(), c.pixels) << c.what;
    }
}

}  // namespace
