#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "builder/platform_builder.h"
#include "builder_scene.h"

namespace {

constexpr int kN = 13;

// A flat relief of 13 x 13 nodes, cell 1, origin (0, 0), base ID 1, and one square platform at
// height 0 from (4.5, 4.25) to (8.5, 8.25): off the lattice, so no node lies on a face edge.
class PlatformStamp : public scene::SceneTest {
protected:
    float Distance(int ix, int iy) const {
        const float dx = std::max({4.5f - ix, 0.0f, ix - 8.5f});
        const float dy = std::max({4.25f - iy, 0.0f, iy - 8.25f});
        return std::hypot(dx, dy);
    }
    // Stamps entries 0 and 1 (1 is empty) into the relief; the result of entry 0.
    bool Stamp(float relief) {
        heights.assign(kN * kN, relief);
        ids.assign(kN * kN, 1);
        PlatformBuilder pb(Point2(0, 0), 1.0f, kN, 1);
        EXPECT_TRUE(pb.Allocated());
        const bool stamped = pb.BuildPlatform(block, 0);
        EXPECT_FALSE(pb.BuildPlatform(block, 1));
        pb.ApplyEnvelopes(heights.data(), ids.data());
        return stamped;
    }
    void SetUp() override {
        scene::SceneTest::SetUp();
        platform = scene::AddRectangle(4.5f, 4.25f, 8.5f, 8.25f, 0.0f);
        block->SetValue(pb_platform_node, 0, platform, 0);
    }

    INode* platform = nullptr;
    std::vector<float> heights;
    std::vector<int> ids;
};

// Fill (relief below) and cut (relief above) mirror each other: covered nodes take the platform
// height and "Platform_ID", the nodes around it the slope within reach of the relief and the
// slope's ID, exact within two cells of an edge and never beyond the exact cone elsewhere. The
// fill slope falls at the entry's "Slope_Down" angle and the cut slope rises at its "Slope_Up"
// angle, which differ here.
TEST_F(PlatformStamp, FillsAndCutsAFlatReliefWithTheEntrysAnglesAndIds) {
    block->SetValue(pb_slope_up, 0, 30.0f, 0);
    block->SetValue(pb_slope_down, 0, 60.0f, 0);
    struct Case {
        float relief;
        float sign;  // -1 fill slope falling outward, +1 cut slope rising outward
        float degrees;
        int slopeId;
    } cases[] = {{-5.0f, -1.0f, 60.0f, 4}, {5.0f, 1.0f, 30.0f, 3}};
    for (const Case& c : cases) {
        const float rise = std::tan(c.degrees / 180.0f * 3.1415927f);
        ASSERT_TRUE(Stamp(c.relief));
        for (int iy = 0; iy < kN; ++iy) {
            for (int ix = 0; ix < kN; ++ix) {
                const int k = iy * kN + ix;
                const float d = Distance(ix, iy);
                const float exact = c.sign * d * rise;
                SCOPED_TRACE(testing::Message() << "relief " << c.relief << " node " << ix << ", " << iy);
                if (d == 0.0f) {
                    EXPECT_EQ(heights[k], 0.0f);
                    EXPECT_EQ(ids[k], 2);
                } else if (d * rise >= 5.0f) {
                    EXPECT_EQ(heights[k], c.relief);
                    EXPECT_EQ(ids[k], 1);
                } else {
                    EXPECT_EQ(ids[k], c.slopeId);
                    if (d <= 2.0f) {
                        EXPECT_NEAR(heights[k], exact, 1e-4f);
                    }
                    // Spreading along lattice directions never beats the straight distance.
                    EXPECT_GE(std::fabs(heights[k]), std::fabs(exact) - 1e-4f);
                    EXPECT_LE(std::fabs(heights[k]), std::fabs(exact) * 1.05f + 1e-4f);
                }
            }
        }
    }
}

TEST_F(PlatformStamp, ShowsPlatformAndSlopeStagesTitledWithTheNodeName) {
    platform->SetName(_M("Yard"));
    scene::ProgressLog log;
    Stamp(-5.0f);
    EXPECT_EQ(log.Titles(), (std::vector<MSTR>{_M("Platform Building: Yard"), _M("Slope Building: Yard")}));
    // Two faces: the second one reports half way.
    EXPECT_EQ(log.UpdatesOf(_M("Platform Building: Yard")), std::vector<int>{50});
    const std::vector<int> slopes = log.UpdatesOf(_M("Slope Building: Yard"));
    ASSERT_EQ(slopes.size(), 272u);
    EXPECT_EQ(slopes.front(), 0);
    EXPECT_EQ(slopes[1], 0);  // trunc(0.5 * 100 / 136)
    EXPECT_EQ(slopes[3], 1);  // trunc(1.5 * 100 / 136)
    EXPECT_EQ(slopes.back(), 99);
    EXPECT_TRUE(std::is_sorted(slopes.begin(), slopes.end()));
}

TEST_F(PlatformStamp, LongNodeNamesAreCutToTheTitleBuffer) {
    platform->SetName(MSTR(300, _M('x')).c_str());
    scene::ProgressLog log;
    Stamp(-5.0f);
    const std::vector<MSTR> titles = log.Titles();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].size(), 255u);
    EXPECT_EQ(titles[0].substr(0, 19), MSTR(_M("Platform Building: ")));
    EXPECT_EQ(titles[1].size(), 255u);
}

TEST_F(PlatformStamp, EntriesWithoutNodesOrMeshesChangeNothing) {
    block->SetValue(pb_platform_node, 0, static_cast<INode*>(nullptr), 0);
    EXPECT_FALSE(Stamp(-5.0f));
    EXPECT_EQ(heights, std::vector<float>(kN * kN, -5.0f));
    EXPECT_EQ(ids, std::vector<int>(kN * kN, 1));

    // A spline is no mesh: the stages run, but nothing is stamped.
    block->SetValue(pb_platform_node, 0, scene::AddSpline({{0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}}), 0);
    EXPECT_TRUE(Stamp(-5.0f));
    EXPECT_EQ(heights, std::vector<float>(kN * kN, -5.0f));
}

}  // namespace
