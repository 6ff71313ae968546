// Properties of a whole grown mesh: every triangle counter-clockwise and non-degenerate, every
// label a material ID of the ID grid, and the growth covering the domain square up to its corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "builder/surface_builder.h"
#include "builder/contour_scene.h"
#include "builder/synthetic_terrain.h"

namespace {

double SignedArea(const Point2& a, const Point2& b, const Point2& c) {
    return 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                  (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
}

bool Inside(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
    return SignedArea(a, b, p) >= 0 && SignedArea(b, c, p) >= 0 && SignedArea(c, a, p) >= 0;
}

void ExpectSoundMesh(const SurfaceBuilder& b) {
    ASSERT_GT(b.triangleCount, 6) << "the growth went beyond the start fan";
    std::set<int> ids(b.ids, b.ids + b.nodeCount * b.nodeCount);
    int bad = 0;
    for (int t = 0; t < b.triangleCount && bad < 10; ++t) {
        const MesherTriangle& tri = b.triangles[t];
        const Point2& pa = b.points[tri.a].position;
        const Point2& pb = b.points[tri.b].position;
        const Point2& pc = b.points[tri.c].position;
        const double area = SignedArea(pa, pb, pc);
        const bool distinct = tri.a != tri.b && tri.b != tri.c && tri.c != tri.a;
        if (!distinct || !(area > 0) || !ids.count(tri.label)) {
            ++bad;
            ADD_FAILURE() << "triangle " << t << " (" << tri.a << ", " << tri.b << ", " << tri.c << ") area "
                          << area << " label " << tri.label;
        }
    }

    // Coverage: nodes of a lattice over the grid's square each lie in a triangle, except near the
    // square's corners: points beyond the square are never grown, so a front edge between a point
    // beyond one side and a point beyond the next may cut a corner, by up to about two of the
    // border's edges. Triangles are bucketed by their bounding boxes on the grid's cells.
    const int n = b.nodeCount;
    const float span = b.cell * static_cast<float>(n - 1);
    const float chamfer = 2.0f * static_cast<float>(n) * b.cell * SurfaceBuilder::MaxLengthFactor;
    auto nearCorner = [&](const Point2& p) {
        const float dx = std::min(p.x - b.origin.x, b.origin.x + span - p.x);
        const float dy = std::min(p.y - b.origin.y, b.origin.y + span - p.y);
        return dx + dy <= chamfer;
    };
    std::vector<std::vector<int>> buckets(static_cast<size_t>(n) * n);
    auto cellOf = [&](float v, float o) { return std::clamp(static_cast<int>((v - o) / b.cell), 0, n - 1); };
    for (int t = 0; t < b.triangleCount; ++t) {
        const MesherTriangle& tri = b.triangles[t];
        const Point2 ps[3] = {b.points[tri.a].position, b.points[tri.b].position, b.points[tri.c].position};
        const int x0 = cellOf(std::min({ps[0].x, ps[1].x, ps[2].x}), b.origin.x);
        const int x1 = cellOf(std::max({ps[0].x, ps[1].x, ps[2].x}), b.origin.x);
        const int y0 = cellOf(std::min({ps[0].y, ps[1].y, ps[2].y}), b.origin.y);
        const int y1 = cellOf(std::max({ps[0].y, ps[1].y, ps[2].y}), b.origin.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) buckets[y * n + x].push_back(t);
    }
    int uncovered = 0;
    const int samples = 2 * (n - 1);
    for (int iy = 0; iy <= samples; ++iy) {
        for (int ix = 0; ix <= samples; ++ix) {
            const Point2 p = b.origin + Point2(static_cast<float>(ix), static_cast<float>(iy)) * (b.cell * 0.5f);
            if (nearCorner(p)) continue;
            const auto& list = buckets[cellOf(p.y, b.origin.y) * n + cellOf(p.x, b.origin.x)];
            const bool covered = std::any_of(list.begin(), list.end(), [&](int t) {
                const MesherTriangle& tri = b.triangles[t];
                return Inside(p, b.points[tri.a].position, b.points[tri.b].position, b.points[tri.c].position);
            });
            if (!covered && ++uncovered <= 5) ADD_FAILURE() << "not covered: " << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(uncovered, 0);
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
    const int n = (1 << c.levels) + 1;
    SurfaceBuilder b;
    synthetic::FillGrid(b, n, size / static_cast<float>(n - 1), {-300, 200}, c.height(size),
                        c.platformIds ? synthetic::TerraceIds(size) : synthetic::IdFunction([](float, float) { return 1; }));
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
    TheHost().ResetScene();
}

}  // namespace
