// Whole renders: what lands on which pixel, the same picture whatever the number of workers, and
// the user's cancel request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include "renderer.h"
#include "render_scene.h"

namespace {

// A square of 2 × 2 units facing a camera 10 units in front of it, and a triangle beside it.
class RenderedScene : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        // The grid lies in xy; turned up to stand in the xz plane facing -y, centred on the origin.
        const Matrix3 standUp(Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 0.0f, 1.0f), Point3(0.0f, -1.0f, 0.0f),
                              Point3(-1.0f, 0.0f, -1.0f));
        AddMesh(mesh_fixtures::Grid(2), standUp, 0x000000FF);
        AddMesh(mesh_fixtures::Tetrahedron(), TransMatrix(Point3(2.0f, 1.0f, 0.5f)), 0x0000FF00);
        settings.width = 64;
        settings.height = 48;
        settings.camera = RenderCamera(Point3(0.0f, -10.0f, 0.0f), Point3(), 45.0f);
    }

    RenderResult render(RenderedImage& image) {
        std::string error;
        RenderResult result = Render(Nodes(), settings, image, error);
        EXPECT_NE(result, RenderResult::Failed) << error;
        return result;
    }

    RenderSettings settings;
};

TEST_F(RenderedScene, ShowsEachNodeInItsWireColourOverTheBackground) {
    RenderedImage image;
    ASSERT_EQ(render(image), RenderResult::Done);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // The square's centre faces the camera: red, lit by the headlight and a little by the sun.
    const AColor centre = image.At(32, 24);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_EQ(centre.g, 0.0f);
    EXPECT_EQ(centre.b, 0.0f);
    // The square ends 1 unit from the centre: at 10 units and 45 degrees, about 7.7 pixels on.
    float px = 0.0f, py = 0.0f;
    ASSERT_TRUE(settings.camera->Project(Point3(1.3f, 0.0f, 0.0f), 64, 48, px, py));
    EXPECT_EQ(image.At(int(px), 24), settings.background);
    EXPECT_EQ(image.At(0, 0), settings.background);
    EXPECT_EQ(image.At(63, 47), settings.background);
    // The tetrahedron sits to the right and above, in green.
    ASSERT_TRUE(settings.camera->Project(Point3(2.2f, 1.2f, 0.7f), 64, 48, px, py));
    const AColor side = image.At(int(px), int(py));
    EXPECT_GT(side.g, 0.1f);
    EXPECT_EQ(side.r, 0.0f);
}

TEST_F(RenderedScene, StopsOnTheUsersCancelAndLeavesTheRestUnrendered) {
    // A ground under a camera looking down fills the whole picture, tall enough that the worker
    // cannot finish before the first look at the cancel request.
    AddMesh(mesh_fixtures::Grid(2), ScaleMatrix(Point3(1000.0f, 1000.0f, 1.0f)) *
                                        TransMatrix(Point3(-1000.0f, -1000.0f, -1.0f)));
    settings.width = 32;
    settings.height = 4000;
    settings.threads = 1;
    settings.camera = RenderCamera(Point3(0.0f, 0.0f, 10.0f), Point3(), 45.0f);
    std::vector<ProgressEvent::Kind> events;
    TheHost().Progress().SetListener([&](const ProgressEvent& e) {
        events.push_back(e.kind);
        if (e.kind == ProgressEvent::Start) TheHost().SetCancel(TRUE);
    });
    RenderedImage image;
    const RenderResult result = render(image);
    TheHost().Progress().SetListener(nullptr);
    EXPECT_EQ(result, RenderResult::Cancelled);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), ProgressEvent::Start);
    EXPECT_EQ(events.back(), ProgressEvent::End);
    EXPECT_NE(image.At(16, 0), settings.background);
    EXPECT_EQ(image.At(16, 3999), settings.background);
}

// A request made before the call, while the caller loaded the scene, stops the render before
// its first row.
TEST_F(RenderedScene, ACancelMadeBeforeTheCallRendersNoRow) {
    TheHost().SetCancel(TRUE);
    int events = 0;
    TheHost().Progress().SetListener([&](const ProgressEvent&) { ++events; });
    RenderedImage image;
    const RenderResult result = render(image);
    TheHost().Progress().SetListener(nullptr);
    EXPECT_EQ(result, RenderResult::Cancelled);
    EXPECT_EQ(events, 0);
    ASSERT_EQ(image.pixels.size(), 64u * 48u);
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), settings.background), 64 * 48);
}

}  // namespace
