#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/surface_builder.h"
#include "builder_scene.h"

namespace {

// A hill: two closed contour rings around a peak, 40 units across.
class BuildSequence : public scene::SceneTest {
protected:
    void AddHill() {
        std::vector<Point3> outer, inner;
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
            outer.push_back(Point3(20.0f * std::cos(a), 20.0f * std::sin(a), 0.0f));
            inner.push_back(Point3(8.0f * std::cos(a), 8.0f * std::sin(a), 6.0f));
        }
        block->SetValue(pb_spline_node, 0, scene::AddSpline(outer, true), 0);
        block->SetValue(pb_spline_node, 0, scene::AddSpline(inner, true), 1);
        block->SetValue(pb_spline_node, 0, scene::AddSpline({{0.0f, 0.0f, 9.0f}, {0.5f, 0.0f, 9.0f}}), 2);
    }
    // Builds while watch sees every progress event with the title of the stage it belongs to.
    bool BuildWatching(SurfaceBuilder& b, const std::function<void(const ProgressEvent&, const MSTR&)>& watch) {
        MSTR stage;
        TheHost().Progress().SetListener([&](const ProgressEvent& e) {
            if (e.kind == ProgressEvent::Start) stage = e.title;
            watch(e, stage);
        });
        const bool ok = b.Build(block);
        TheHost().Progress().SetListener(nullptr);
        return ok;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
};

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(BuildSequence, OneLevelFitsInTensAndRunsEveryStageInOrder) {
    AddHill();
    block->SetValue(pb_iterations, 0, 1);
    INode* yard = scene::AddRectangle(-3.0f, -3.0f, 3.0f, 3.0f, 4.0f);
    yard->SetName(_M("Yard"));
    block->SetValue(pb_platform_node, 0, yard, 5);
    scene::ProgressLog log;
    SurfaceBuilder b;
    ASSERT_TRUE(b.Build(block));
    EXPECT_TRUE(b.built);
    EXPECT_EQ(b.nodeCount, 3);
    EXPECT_EQ(log.Titles(), (std::vector<MSTR>{_M("Surface Building"), _M("Platform Building: Yard"),
                                               _M("Slope Building: Yard"), _M("Mesh Distortion Building"),
                                               _M("Mesh Building")}));
    EXPECT_EQ(log.UpdatesOf(_M("Surface Building")), (std::vector<int>{0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_GT(b.pointCount, 7);
    EXPECT_GT(b.triangleCount, 6);
    for (int k = 0; k < b.nodeCount * b.nodeCount; ++k) EXPECT_GE(b.ids[k], 1);
}

TEST_F(BuildSequence, TenLevelsReportEveryPercentOfTheFit) {
    AddHill();
    block->SetValue(pb_iterations, 0, 10);
    scene::ProgressLog log;
    SurfaceBuilder b;
    ASSERT_TRUE(b.Build(block));
    EXPECT_EQ(b.nodeCount, 1025);
    EXPECT_EQ(log.UpdatesOf(_M("Surface Building")), Concat({0}, Range(0, 99)));
    // The growth reports each whole percent of the radius once, rising.
    const std::vector<int> growth = log.UpdatesOf(_M("Mesh Building"));
    ASSERT_FALSE(growth.empty());
    for (size_t i = 1; i < growth.size(); ++i) EXPECT_NE(growth[i], growth[i - 1]);
    // The fitted surface passes near the contours.
    EXPECT_NEAR(b.HeightAt(Point2(20.0f, 0.0f)), 0.0f, 0.5f);
    EXPECT_NEAR(b.HeightAt(Point2(0.0f, 8.0f)), 6.0f, 0.5f);
}

// Cancel during level 3 of 10: the rest of that level is skipped, every later level refines with
// one iteration, platforms, smoothing and metric run in full, the growth stops after one step,
// and the build succeeds. The builder leaves the request set.
TEST_F(BuildSequence, CancelIsNotAFailure) {
    AddHill();
    block->SetValue(pb_iterations, 0, 10);
    std::vector<ProgressEvent> events;
    SurfaceBuilder b;
    ASSERT_TRUE(BuildWatching(b, [&](const ProgressEvent& e, const MSTR& stage) {
        events.push_back(e);
        if (e.kind == ProgressEvent::Update && stage == _M("Surface Building") && e.percent == 22)
            TheHost().SetCancel(TRUE);
    }));
    EXPECT_TRUE(TheHost().GetCancel());

    MSTR stage;
    std::vector<int> fit, growth;
    std::vector<MSTR> titles;
    for (const ProgressEvent& e : events) {
        if (e.kind == ProgressEvent::Start) {
            stage = e.title;
            titles.push_back(e.title);
        } else if (e.kind == ProgressEvent::Update && stage == _M("Surface Building")) {
            fit.push_back(e.percent);
        }
    }
    EXPECT_EQ(fit, Concat(Concat({0}, Range(0, 22)), {30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(b.nodeCount, 1025);
    EXPECT_EQ(titles, (std::vector<MSTR>{_M("Surface Building"), _M("Mesh Distortion Building"), _M("Mesh Building")}));
    // The start fan plus one growth step's points.
    EXPECT_EQ(b.triangleCount >= 6 && b.triangleCount < 6 + 100, true);
    EXPECT_EQ(events.back().kind, ProgressEvent::End);
}

// The growth reports the radius reached against the half diagonal of the grown square: 50 % once
// it reaches N cell / (2 sqrt 2), and in proportion before and after.
TEST_F(BuildSequence, GrowthReportsFiftyPercentAtAQuarterOfTheDiagonal) {
    AddHill();
    block->SetValue(pb_iterations, 0, 4);
    SurfaceBuilder b;
    std::vector<std::pair<int, float>> growth;  // percent, radius when reported
    ASSERT_TRUE(BuildWatching(b, [&](const ProgressEvent& e, const MSTR& stage) {
        if (e.kind == ProgressEvent::Update && stage == _M("Mesh Building")) growth.emplace_back(e.percent, b.radius);
    }));
    const double fifty = b.nodeCount * static_cast<double>(b.cell) / (2.0 * std::sqrt(2.0));
    int highest = 0;
    for (auto [percent, radius] : growth) {
        const double share = 50.0 * radius / fifty;
        EXPECT_GE(percent, std::floor(share - 1e-3)) << "radius " << radius;
        EXPECT_LE(percent, std::floor(share + 1e-3)) << "radius " << radius;
        highest = std::max(highest, percent);
    }
    EXPECT_GE(highest, 50);
}

// After the platforms the height grid is smoothed five times before the metric reads it. Without
// platforms the grid the metric starts from is the fitted one after those passes, to the bit.
TEST_F(BuildSequence, HeightsAreSmoothedFiveTimesBeforeTheMetric) {
    AddHill();
    block->SetValue(pb_iterations, 0, 3);
    SurfaceBuilder b;
    std::vector<float> fitted, measured;
    auto grid = [&b] { return std::vector<float>(b.heights, b.heights + b.nodeCount * b.nodeCount); };
    ASSERT_TRUE(BuildWatching(b, [&](const ProgressEvent& e, const MSTR& stage) {
        if (e.kind == ProgressEvent::End && stage == _M("Surface Building")) fitted = grid();
        if (e.kind == ProgressEvent::Start && stage == _M("Mesh Distortion Building")) measured = grid();
    }));
    ASSERT_EQ(fitted.size(), measured.size());
    for (int pass = 0; pass < 5; ++pass) ASSERT_TRUE(SmoothHeightGrid(fitted.data(), b.nodeCount));
    EXPECT_EQ(std::memcmp(fitted.data(), measured.data(), fitted.size() * sizeof(float)), 0);
}

// The labels are smoothed twice once the growth ends, here on a cancel right after a progress
// update. The labels of that moment are replaced by scattered ones, which every pass still changes:
// the final labels are those after exactly two passes.
TEST_F(BuildSequence, LabelsAreSmoothedTwiceAfterTheGrowth) {
    AddHill();
    block->SetValue(pb_iterations, 0, 7);
    SurfaceBuilder b;
    std::vector<int> scattered;
    ASSERT_TRUE(BuildWatching(b, [&](const ProgressEvent& e, const MSTR& stage) {
        if (e.kind != ProgressEvent::Update || stage != _M("Mesh Building") || e.percent < 60 || !scattered.empty())
            return;
        std::mt19937 rng(11);
        for (int t = 0; t < b.triangleCount; ++t) {
            b.triangles[t].label = 1 + static_cast<int>(rng() % 2);
            scattered.push_back(b.triangles[t].label);
        }
        TheHost().SetCancel(TRUE);
    }));
    ASSERT_EQ(scattered.size(), static_cast<size_t>(b.triangleCount));
    std::vector<int> built;
    for (int t = 0; t < b.triangleCount; ++t) {
        built.push_back(b.triangles[t].label);
        b.triangles[t].label = scattered[t];
    }
    b.SmoothLabels();
    b.SmoothLabels();
    for (int t = 0; t < b.triangleCount; ++t) ASSERT_EQ(b.triangles[t].label, built[t]) << "triangle " << t;
}

TEST_F(BuildSequence, NoSplinesNoLevelsOrNoRoomFailWithoutProgressOrArrays) {
    struct Case {
        const char* what;
        bool hill;
        int levels;
    } cases[] = {
        {"empty Splines list", false, 4},
        // A scene file or a script may hold a level count the spinner would not allow.
        {"no refinement level", true, 0},
        {"a negative level count", true, -3},
        // 16 levels: 65537 x 65537 nodes per grid, tens of gigabytes.
        {"grids beyond the memory the host has", true, 16},
    };
    for (const Case& c : cases) {
        if (c.hill) AddHill();
        block->SetValue(pb_iterations, 0, c.levels);
        scene::ProgressLog log;
        SurfaceBuilder b;
        EXPECT_FALSE(b.Build(block)) << c.what;
        EXPECT_TRUE(log.events.empty()) << c.what;
        EXPECT_FALSE(b.built) << c.what;
        EXPECT_EQ(b.samples, nullptr) << c.what;
        EXPECT_EQ(b.heights, nullptr) << c.what;
        EXPECT_EQ(b.ids, nullptr) << c.what;
    }
}

TEST_F(BuildSequence, SecondBuildStartsFromAClearedBuilder) {
    AddHill();
    block->SetValue(pb_iterations, 0, 2);
    SurfaceBuilder b;
    ASSERT_TRUE(b.Build(block));
    const int points = b.pointCount;
    ASSERT_TRUE(b.Build(block));
    EXPECT_EQ(b.pointCount, points);
    b.Clear();
    EXPECT_FALSE(b.built);
    EXPECT_EQ(b.points, nullptr);
    EXPECT_EQ(b.metric, nullptr);
    b.Clear();  // not built: nothing to do
}

// The insert list is the last thing a build gains (the mesh output adds it); Clear and the
// destructor free it with the rest, each record's point array included (checked by the sanitiser
// build).
TEST_F(BuildSequence, ClearFreesTheInsertsOfABuiltBuilder) {
    AddHill();
    block->SetValue(pb_iterations, 0, 1);
    for (bool viaClear : {true, false}) {
        SurfaceBuilder b;
        ASSERT_TRUE(b.Build(block));
        b.insertCapacity = 4;
        b.inserts = static_cast<InsertPolyline*>(MaxHeapOperators::operator new(4 * sizeof(InsertPolyline)));
        new (b.inserts) InsertPolyline(3, 2, 1, 0, 0);
        new (b.inserts + 1) InsertPolyline();
        b.insertCount = 2;
        if (!viaClear) continue;  // the destructor clears
        b.Clear();
        EXPECT_EQ(b.inserts, nullptr);
        EXPECT_EQ(b.insertCount, 0);
        EXPECT_EQ(b.insertCapacity, 0);
    }
}

}  // namespace
