// `create` places a terrain with a scripted click and release: where the button went down, sized
// 10 without a drag, and refuses a point it cannot read with one line.
#include <gtest/gtest.h>

#include "app_run.h"

namespace {

TEST(CreateCommand, ClickWithoutDragPlacesASizeTenTerrainUnderTheCursor) {
    ScratchDir dir;
    // One 100-unit square contour framed by the 400-pixel top view: 3.6 pixels per unit.
    WriteFile(dir / "scene.json", R"({"nodes": [{"name": "contour",
        "object": {"shape": [[0, 0, 0], [100, 0, 0], [100, 100, 0], [0, 100, 0]], "closed": true}}]})");
    ASSERT_EQ(RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"}).status, 0);

    AppRun run = RunApp({"create", dir / "scene.orvscene", "-o", dir / "two.orvscene", "--click", "200,200",
                         "--drag", "200,200"});
    ASSERT_EQ(run.status, 0) << run.err;
    AppRun info = RunApp({"info", dir / "two.orvscene"});
    EXPECT_NE(info.out.find("at (50, 50, 0)"), std::string::npos) << info.out;
    AppRun params = RunApp({"params", dir / "two.orvscene", "Vendaro_001"});
    EXPECT_NE(params.out.find("Dummy_Size     float        10\n"), std::string::npos) << params.out;

    EXPECT_TRUE(FailedWithOneLine(RunApp({"create", dir / "scene.orvscene", "-o", dir / "three.orvscene",
                                          "--click", "2x", "--drag", "1,1"}),
                                  1, "2x"));
}

}  // namespace
