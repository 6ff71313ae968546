// `orvalis_app ui --map`: a script works the edge-distance map's rollout in the material editor as
// the user would (the ramp with the mouse, the marker's swatch through the colour picker, its map
// button through the map browser) and the scene saved afterwards holds what the user did.
#include <gtest/gtest.h>

#include <filesystem>
#include "ui_run.h"
#include "edgemap/gradient_edge.h"
#include "host_interface.h"
#include "module_host.h"
#include "mtl.h"
#include "scene_file.h"
#include "std_mat.h"

namespace {

const char* const kScene = R"({"nodes": [{"name": "ground",
    "object": {"mesh": {"verts": [[0, 0, 0], [4, 0, 0], [4, 3, 0]], "faces": [[0, 1, 2]]}},
    "material": {"diffuse_map": {"class": "VendaroBorder", "params": {"Distance": 2},
        "markers": [{"position": 0, "color": [1, 0, 0]}, {"position": 0.5, "color": [0, 1, 0]},
                    {"position": 1, "color": [0, 0, 1]}]}}}]})";

// The ramp control of the map's rollout: its client area's width (204 dialog units of the shell
// font), and the pixel of a ramp position (marker size 8: position 0 lies 4 pixels in).
constexpr int kRampWidth = 306;
constexpr int kRampInner = kRampWidth - 8 + 1;
int RampX(float position) { return 4 + static_cast<int>(position * kRampInner + 0.5f); }
float RampPosition(int x) { return static_cast<float>(x - 4) / kRampInner; }

struct SavedMarker {
    float position;
    AColor base;
    Class_ID baseMap;  // Class_ID(0, 0) when the marker has none
    int in, out;       // interpolations
};

class UiMapEditor : public UiRun {
protected:
    void SetUp() override { BuildScene(kScene); }
    AppRun Ui(const std::string& script) { return UiRun::Ui({"ground", "--map", "diffuse"}, script); }

    // The markers of the map in the saved scene, read back in this process.
    // The next run works on the scene this one saved, as the user opens it again.
    void OpenSavedAgain() {
        std::filesystem::copy_file(dir / "out.orvscene", dir / "scene.orvscene",
                                   std::filesystem::copy_options::overwrite_existing);
        scene = ReadFile(dir / "scene.orvscene");
    }

    std::vector<SavedMarker> Saved() {
        ModuleHost module;
        std::string error;
        std::vector<SavedMarker> saved;
        EXPECT_TRUE(module.Load(ORVALIS_MODULE_PATH, error)) << error;
        EXPECT_TRUE(LoadScene(dir / "out.orvscene", error)) << error;
        INode* node = TheHost().GetINodeByName(_M("ground"));
        Texmap* map = node && node->GetMtl() ? node->GetMtl()->GetSubTexmap(StdMat::DiffuseSlot) : nullptr;
        EXPECT_NE(map, nullptr);
        if (!map) return saved;
        for (const RampMarker& m : static_cast<GradientEdge*>(map)->Ramp().markers)
            saved.push_back({m.position, m.baseColor, m.baseMap ? m.baseMap->ClassID() : Class_ID(0, 0),
                             m.inInterpolation, m.outInterpolation});
        TheHost().ResetScene();
        return saved;
    }
};

// A click on the middle marker selects it; where it is let go is where it stays.
std::string SelectMiddle() {
    const std::string x = std::to_string(RampX(0.5f));
    return "click Parameters 259 at " + x + " 12\n";
}

TEST_F(UiMapEditor, AShiftDragOnTheRampAddsAMarkerThatIsSaved) {
    const int from = RampX(0.65f), to = RampX(0.8f);
    AppRun run = Ui(SelectMiddle() + "press Parameters 259 at " + std::to_string(from) + " 12 shift\n" +
                    "move Parameters 259 at " + std::to_string(to - 20) + " 12\n" + "move Parameters 259 at " +
                    std::to_string(to) + " 12\n" + "release Parameters 259 at " + std::to_string(to) + " 12\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(dir / "panel.png"), 0u);
    std::vector<SavedMarker> saved = Saved();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_FLOAT_EQ(saved[1].position, RampPosition(RampX(0.5f)));
    EXPECT_FLOAT_EQ(saved[2].position, RampPosition(to)) << "the duplicate, where it was let go";
    EXPECT_EQ(saved[2].base, saved[1].base) << "a duplicate of the selected marker";
    EXPECT_EQ(saved[3].position, 1.0f);
}

TEST_F(UiMapEditor, ARightClickRemovesTheMarkerUnderThePointer) {
    AppRun run = Ui("right-click Parameters 259 at " + std::to_string(RampX(0.5f)) + " 30\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<SavedMarker> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].base, AColor(0.0f, 0.0f, 1.0f, 1.0f));
}

// The swatch asks the colour picker, the map button the map browser; each answer, or its cancel,
// and each interpolation chosen reaches the selected marker only.
TEST_F(UiMapEditor, TheSelectedMarkersControlsEditIt) {
    const AColor green(0.0f, 1.0f, 0.0f, 1.0f);
    const Class_ID none(0, 0);
    const struct {
        const char* lines;
        AColor base;
        Class_ID baseMap;
        int in, out;
    } cases[] = {
        {"pick colour 255 51 0\nclick Parameters 284\n", AColor(1.0f, 0.2f, 0.0f, 1.0f), none, 0, 0},
        {"cancel colour\nclick Parameters 284\n", green, none, 0, 0},
        {"assign map Checker\nclick Parameters 289\n", green, CHECKER_MAP_CLASS_ID, 0, 0},
        {"cancel map\nclick Parameters 289\n", green, none, 0, 0},
        {"choose Parameters 275 Gamma\nchoose Parameters 277 3\n", green, none, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        AppRun run = Ui(SelectMiddle() + c.lines);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<SavedMarker> saved = Saved();
        ASSERT_EQ(saved.size(), 3u);
        EXPECT_EQ(saved[1].base, c.base);
        EXPECT_EQ(saved[1].baseMap, c.baseMap);
        EXPECT_EQ(saved[1].in, c.in);
        EXPECT_EQ(saved[1].out, c.out);
        EXPECT_EQ(saved[0].base, AColor(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(saved[0].baseMap, none);
        EXPECT_EQ(saved[0].out, 0);
    }
}

// A position typed into the dialog, saved, opened again: the scene loads back as the ramp showed
// it, each marker with its map. The first run selects the middle marker and gives it a map (and
// may add a marker, which it then selects), the second types a position for the selected marker.
TEST_F(UiMapEditor, ATypedPositionIsSavedAndLoadsBackAsTheRampShowedIt) {
    const std::string addAtFourFifths = "click Parameters 259 at " + std::to_string(RampX(0.8f)) + " 20\n";
    const struct {
        const char* name;
        std::string added;
        const char* typing;
        std::vector<float> positions;
        std::size_t mapped;  // the marker with the map, green; the others have none
    } cases[] = {
        {"onto the last marker: the two are one", "", "type Parameters 300 1\n", {0.0f, 1.0f}, 1},
        {"in world units", "", "click Parameters 251\ntype Parameters 300 1.5\n", {0.0f, 0.75f, 1.0f}, 1},
        {"past the marker with the map", addAtFourFifths, "type Parameters 300 0.3\n",
         {0.0f, 0.3f, RampPosition(153), 1.0f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScene(kScene);
        AppRun run = Ui("click Parameters 259 at 153 20\nassign map Checker\nclick Parameters 289\n" + c.added);
        ASSERT_EQ(run.status, 0) << run.err;
        OpenSavedAgain();
        run = Ui(c.typing);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<SavedMarker> saved = Saved();
        ASSERT_EQ(saved.size(), c.positions.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_FLOAT_EQ(saved[i].position, c.positions[i]) << i;
            EXPECT_EQ(saved[i].baseMap, i == c.mapped ? CHECKER_MAP_CLASS_ID : Class_ID(0, 0)) << i;
        }
        EXPECT_EQ(saved[c.mapped].base, AColor(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(saved.front().base, AColor(1.0f, 0.0f, 0.0f, 1.0f));
    }
}

TEST_F(UiMapEditor, AFaultStopsWithOneLineAndWritesNothing) {
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        {"click Parameters 259\nchoose Parameters 275 Wavy\n", "script line 2: \"275\" has no item \"Wavy\""},
        {"click Parameters 259\nclick Parameters 284\n",
         "script line 2: a colour picker opened with no answer waiting"},
        {"click Parameters 259\nclick Parameters 293\n",
         "script line 2: a map button's choice opened with no answer waiting"},
        {"pick colour 1 2 3\nclick Parameters 259\n", "script line 1: the answer was never asked for"},
        {"click Parameters 259\n\npress Parameters 259 at 5\n", "script.ui: line 3: the point's y is missing"},
        {"choose Nowhere 275 1\n", "script line 1: no rollout is titled \"Nowhere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_TRUE(FailedAndWroteNothing(Ui(c.script), c.expected));
    }
}

TEST_F(UiMapEditor, ASlotWithoutAMapIsRefused) {
    AppRun run = RunApp({"ui", dir / "scene.orvscene", "ground", "--map", "bump"});
    EXPECT_TRUE(FailedWithOneLine(run, 1, "the slot \"Bump\" of the material of \"ground\" holds no map"));
    run = RunApp({"ui", dir / "scene.orvscene", "ground", "--map", "diff"});
    EXPECT_TRUE(FailedWithOneLine(run, 1, "has no map slot \"diff\" (it has: diffuse color, bump)"));
}

}  // namespace
