// Properties of a whole grown mesh: every triangle counter-clockwise and non-degenerate, every
// label a material ID of the ID grid, and the growth covering the domain square up to its corners.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "builder/surface_builder.h"
#include "builder/contour_scene.h"
#include "builder/mesh_coverage.h"
#include "builder/synthetic_terrain.h"

namespace {

// Checks each triangle for three distinct corners, positive signed area and a label found in the
// ID grid. It stops looking after 10 bad triangles, then checks that coverage of the domain square
// has no holes.
void ExpectSoundMesh(const SurfaceBuilder& b) {
    ASSERT_GT(b.triangleCount, 6) << "the growth went beyond the start fan";
    // Collects every value of the nodeCount × nodeCount ID grid, so a label is valid only if some
    // node carries it.
    std::set<int> ids(b.ids, b.ids + b.nodeCount * b.nodeCount);
    int bad = 0;
    for (int t = 0; t < b.triangleCount && bad < 10; ++t) {
        const MesherTriangle& tri = b.triangles[t];
        const Point2& pa = b.points[tri.a].position;
        const Point2& pb = b.points[tri.b].position;
        const Point2& pc = b.points[tri.c].position;
        const double area = synthetic::Cross(pa, pb, pc);
        const bool distinct = tri.a != tri.b && tri.b != tri.c && tri.c != tri.a;
        // The comparison is written as !(area > 0) so that a NaN area also counts as bad.
        if (!distinct || !(area > 0) || !ids.count(tri.label)) {
            ++bad;
            ADD_FAILURE() << "triangle " << t << " (" << tri.a << ", " << tri.b << ", " << tri.c << ") area "
                          << area << " label " << tri.label;
        }
    }

    const synthetic::Coverage coverage = synthetic::MeasureCoverage(b);
    // Lists at most five uncovered points. The count check below still fails on any hole.
    for (size_t i = 0; i < std::min<size_t>(coverage.holes.size(), 5); ++i)
        ADD_FAILURE() << "not covered: " << coverage.holes[i].x << ", " << coverage.holes[i].y;
    EXPECT_EQ(coverage.holes.size(), 0u);
}

struct TerrainCase {
    const char* name;
    synthetic::HeightFunction (*height)(float);
    bool platformIds;
    int levels;
};

class GrownMeshTest : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(GrownMeshTest, IsCounterClockwiseLabelledAndCoversTheDomain) {
    const TerrainCase& c = GetParam();
    const float size = 1000.0f;
    // Nodes per side are 2^levels + 1. For example, 5 levels give 33 nodes, a cell of 1000 / 32 =
    // 31.25, and an origin of (-300, 200).
    const int n = (1 << c.levels) + 1;
    SurfaceBuilder b;
    synthetic::FillGrid(b, n, size / static_cast<float>(n - 1), {-300, 200}, c.height(size),
                        c.platformIds ? synthetic::TerraceIds(size) : synthetic::IdFunction([](float, float) { return 1; }));
    // Growth needs the metric, so a failed BuildMetric stops the test before GrowMesh.
    ASSERT_TRUE(b.BuildMetric());
    synthetic::GrowMesh(b);
    ExpectSoundMesh(b);
}

INSTANTIATE_TEST_SUITE_P(Terrains, GrownMeshTest,
                         ::testing::Values(TerrainCase{"hills", synthetic::Hills, false, 5},
                                           TerrainCase{"ridge", synthetic::Ridge, false, 6},
                                           TerrainCase{"terraces", synthetic::Terraces, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole build on 20 closed contours of 200 points and three platforms.
TEST(BuiltMesh, OfContoursAndPlatformsIsCounterClockwiseLabelledAndCoversTheDomain) {
    const float size = 1000.0f;
    IParamBlock2* pb = synthetic::MakeScene(synthetic::HillContours(size, 20, 200), true,
                                            synthetic::TerracePlatforms(size), 6);
    SurfaceBuilder b;
    ASSERT_TRUE(b.Build(pb));
    ExpectSoundMesh(b);
    // Clears the host scene that MakeScene filled, after the mesh has been checked.
    TheHost().ResetScene();
}

}  // namespace
