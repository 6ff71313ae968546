// The terrain in the stand-in's viewports: what lands in the pixels and what a click picks.
#include <gtest/gtest.h>

#include "raster_window.h"
#include "scene_viewport.h"
#include "terrain_scene.h"

using terrain_scene::TerrainScene;

namespace {

constexpr DWORD wire = 0x00FF8000;
constexpr COLORREF background = 0x00404040;

class TerrainViewport : public TerrainScene {
protected:
    void SetUp() override {
        TerrainScene::SetUp();
        node->SetSelected(false);
        node->SetWireColor(wire);
        land->iconSize = 20.0f;
    }
};

TEST_F(TerrainViewport, TopViewFramesTheIconAndPicksItsSide) {
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    top.Draw(false);
    // The square spans 90% of the view: its left side lies at x = 10.
    EXPECT_EQ(top.Pixels().At(10, 100), wire);
    EXPECT_EQ(top.Pixels().At(5, 100), background);
    EXPECT_EQ(top.Pick(IPoint2(12, 100)), node);
    EXPECT_EQ(top.Pick(IPoint2(4, 100)), nullptr);
}

TEST_F(TerrainViewport, MeshIsShadedOnlyThroughRenderItemsInTheHardwareViewport) {
    GiveMesh();
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    // World (40, -30) lies inside the first face, away from its edges and from the icon.
    IPoint2 inside(160, 145);
    top.Draw(false);
    EXPECT_EQ(top.Pixels().At(inside.x, inside.y), background);
    EXPECT_EQ(top.Pick(inside), node);
#if HOST_RELEASE >= 2012
    top.Draw(true);
    EXPECT_EQ(top.Pixels().At(inside.x, inside.y), wire);
#endif
}

TEST_F(TerrainViewport, PerspectiveViewShadesTheMeshInFrontOfTheCamera) {
    GiveMesh();
    SceneViewport perspective(ViewKind::Perspective, 200, 200, TheHost().GetRootNode(), 0);
    perspective.Draw(false);
    EXPECT_EQ(perspective.Pixels().At(100, 100), wire);
    EXPECT_EQ(perspective.Pixels().At(0, 0), background);
}

}  // namespace
