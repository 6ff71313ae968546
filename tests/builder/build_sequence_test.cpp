#include <gtest/gtest.h>

#include <vector>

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
    MSTR stage;
    TheHost().SetProgressListener([&](const ProgressEvent& e) {
        events.push_back(e);
        if (e.kind == ProgressEvent::Start) stage = e.title;
        if (e.kind == ProgressEvent::Update && stage == _M("Surface Building") && e.percent == 22)
            TheHost().SetCancel(TRUE);
    });
    SurfaceBuilder b;
    const bool ok = b.Build(block);
    TheHost().SetProgressListener(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(TheHost().GetCancel());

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
