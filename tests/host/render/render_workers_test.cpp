// Renders through a material and its map from several workers at once: the map's squares land on
// the pixels they should, and the picture does not depend on the number of workers. (These run
// under the thread checker too.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "edgemap/gradient_edge_fixtures.h"
#include "render_scene.h"
#include "renderer.h"
#include "std_mat.h"

namespace {

constexpr int kSide = 64;  // pixels across the picture, which the plane fills exactly

// A 4 × 4 plane with channel 1 running 0 to 4 across it, under a red and blue checker: squares of
// half a unit, 8 pixels wide. The camera looks straight down at it, the picture's top along +y.
class RenderWorkers : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        Mesh plane = mesh_fixtures::Grid(4);
        mesh_fixtures::AddPlanarMap(plane, 1, 1.0f);
        INode* node = AddMesh(plane, Matrix3());
        auto* mtl = new StdMat();
        mtl->SetSubTexmap(StdMat::DiffuseSlot, new Checker(AColor(1.0f, 0.0f, 0.0f), AColor(0.0f, 0.0f, 1.0f)));
        node->SetMtl(mtl);
        AddMesh(mesh_fixtures::Tetrahedron(), TransMatrix(Point3(1.0f, 1.0f, 0.5f)), 0x0000FF00);
        settings.width = settings.height = kSide;
        settings.camera = RenderCamera(Point3(2.0f, 2.0f, 10.0f), Point3(2.0f, 2.0f, 0.0f),
                                       2.0f * std::atan(0.2f) * 180.0f / 3.14159265f);
    }

    RenderedImage render(int threads) {
        settings.threads = threads;
        RenderedImage image;
        std::string error;
        EXPECT_EQ(Render(Nodes(), settings, image, error), RenderResult::Done) << error;
        return image;
    }

    RenderSettings settings;
};

TEST_F(RenderWorkers, ShowTheCheckerSquaresWhereTheMapPutsThem) {
    const RenderedImage image = render(4);
    int checked = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The pixel's centre on the plane and the square it lies in; the pixels the
            // tetrahedron may cover are left out.
            const float wx = (float(x) + 0.5f) / kSide * 4.0f, wy = 4.0f - (float(y) + 0.5f) / kSide * 4.0f;
            const int i = int(std::floor(wx * 2.0f)), j = int(std::floor(wy * 2.0f));
            if (wx > 0.7f && wx < 2.3f && wy > 0.7f && wy < 2.3f) continue;
            const bool red = (i + j) % 2 == 0;
            const AColor& c = image.At(x, y);
            ASSERT_GT(red ? c.r : c.b, 0.5f) << "pixel " << x << ", " << y;
            ASSERT_EQ(red ? c.b : c.r, 0.0f) << "pixel " << x << ", " << y;
            ++checked;
        }
    EXPECT_GT(checked, kSide * kSide / 2);
    // The tetrahedron stands over the plane in its wire colour.
    EXPECT_GT(image.At(20, 40).g, 0.1f);
    EXPECT_EQ(image.At(20, 40).r, 0.0f);
}

TEST_F(RenderWorkers, GiveTheSamePictureWithOneWorkerAndWithEight) {
    const RenderedImage one = render(1), eight = render(8);
    ASSERT_EQ(one.pixels.size(), eight.pixels.size());
    EXPECT_EQ(std::memcmp(one.pixels.data(), eight.pixels.data(), one.pixels.size() * sizeof(AColor)), 0);
    EXPECT_EQ(one.gbufferIds, eight.gbufferIds);
}

// The edge-distance map shaded from four workers at once, through its shared edge cache: an 8 × 8
// grid whose columns differ in material ID, marked along the lines between columns, seen from
// straight above at 8 pixels a unit. The node stands half a unit off the world's grid, which the
// map, measuring in the object's frame, must not see.
TEST(RenderWorkersEdgeMap, DarkenTheLinesBetweenColumnsAndLightTheirMiddles) {
    INode* node = GridScene(8);
    node->SetNodeTM(0, TransMatrix(Point3(0.5f, 0.0f, 0.0f)));
    // The material holds the map, the node the material: the scene's reset releases all three.
    GradientEdge* map = NewGradientEdge().release();
    MarkBy(*map, 0.5f, ge_matid);
    auto* mtl = new StdMat();
    mtl->SetSubTexmap(StdMat::DiffuseSlot, map);
    node->SetMtl(mtl);
    RenderSettings settings;
    settings.width = settings.height = kSide;
    settings.threads = 4;
    settings.camera = RenderCamera(Point3(4.0f, 4.0f, 10.0f), Point3(4.0f, 4.0f, 0.0f),
                                   2.0f * std::atan(0.4f) * 180.0f / 3.14159265f);
    RenderedImage image;
    std::string error;
    ASSERT_EQ(Render(TheHost().Scene().Nodes(), settings, image, error), RenderResult::Done) << error;
    for (int column = 1; column < 7; ++column) {
        // Pixel 8k + 3 lies 1/16 of a unit before line k, pixel 8k + 7 in the middle of column k.
        EXPECT_LT(image.At(8 * column + 3, 32).r, 0.3f) << "line " << column;
        EXPECT_GT(image.At(8 * column + 7, 32).r, 0.6f) << "column " << column;
    }
    TheHost().ResetScene();
}

}  // namespace
