// `orvalis_app ui`: a script works the terrain's rollouts as the user would and the scene saved
// afterwards holds the edits; a bad script ends the app with one line and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include "ui_run.h"

namespace {

// "contour b" spans x from 20 to 30 along y = 0, which puts the world point (25, 0) on its first
// side. "pad" has a single face, and the terrain starts with only "contour a" in its spline table.
const char* const kScene = R"({"nodes": [
    {"name": "contour a", "object": {"shape": [[0, 0, 0], [10, 0, 0], [10, 10, 0]], "closed": true}},
    {"name": "contour b", "object": {"shape": [[20, 0, 0], [30, 0, 0], [30, 10, 0]], "closed": true}},
    {"name": "pad", "object": {"mesh": {"verts": [[40, 0, 0], [50, 0, 0], [50, 10, 0]], "faces": [[0, 1, 2]]}}},
    {"name": "terrain", "object": {"class": "Vendaro", "params": {"Spline_Node": ["contour a"]}}}]})";

class UiCommand : public UiRun {
protected:
    void SetUp() override { BuildScene(kScene); }
    // Every script works the rollouts of the node "terrain".
    AppRun Ui(const std::string& script) { return UiRun::Ui({"terrain"}, script); }
};

TEST_F(UiCommand, AScriptEditsTheListsAndTheSavedSceneKeepsThem) {
    // The script clicks "Add Object" in Platforms, picks "contour b", then picks "pad" twice.
    AppRun run = Ui("click Platforms \"Add Object\"\n"
                    "pick \"contour b\"\n"
                    "pick pad\n"
                    "pick pad\n"
                    "right-click viewport\n"
                    "type Platforms 1115 60\n"
                    "click Insert Add\n"
                    "pick at 25 0\n"  // on contour b's first side
                    "right-click viewport\n"
                    "click Insert Hole\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The run also leaves panel.png in the scratch folder; the test only checks that it is not
    // empty.
    EXPECT_TRUE(std::filesystem::file_size(dir / "panel.png") > 0);
    // The edits are read back by a separate params run on the saved scene. The expected lines
    // match its column spacing exactly, so any change to that layout breaks these checks.
    AppRun params = RunApp({"params", dir / "out.orvscene", "terrain"});
    ASSERT_EQ(params.status, 0) << params.err;
    EXPECT_NE(params.out.find("Platform_Node  node table   [0] \"pad\"  rest empty"), std::string::npos)
        << params.out;
    EXPECT_NE(params.out.find("Slope_Up       float table  [0] 60  rest 45"), std::string::npos) << params.out;
    EXPECT_NE(params.out.find("Insert_type    int table    [0] 2  rest 0"), std::string::npos) << params.out;
}

TEST_F(UiCommand, KeysHeldForAnActionComeUpBeforeTheNextOne) {
    // With Shift left down, the 7 typed next would come out as "&", which the spinner refuses.
    for (const char* held : {"click Splines 1179 shift\n", "press Splines 1179 shift\nrelease Splines 1179\n",
                             "move Splines 1179 at 2 2 shift\n"}) {
        SCOPED_TRACE(held);
        AppRun run = Ui(std::string(held) + "type Splines 1119 7\n");
        ASSERT_EQ(run.status, 0) << run.err;
        AppRun params = RunApp({"params", dir / "out.orvscene", "terrain"});
        ASSERT_EQ(params.status, 0) << params.err;
        // The trailing newline makes the match exact, so a value such as 70 does not pass for 7.
        EXPECT_NE(params.out.find("Spline_ID      int          7\n"), std::string::npos) << params.out;
    }
}

TEST_F(UiCommand, ABadScriptStopsWithOneLineAndWritesNothing) {
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        {"click Nowhere Add\n", "script line 1: no rollout is titled \"Nowhere\""},
        {"click Insert \"No such button\"\n", "script line 1: the rollout has no control \"No such button\""},
        {"click Insert Add\npick \"no such node\"\n",
         "script line 2: the scene has no node named \"no such node\""},
        {"pick pad\n", "script line 1: no pick mode runs"},
        {"type Insert Add 5\n", "script line 1: \"Add\" is no edit field"},
        {"drag Platforms 1115 5\n", "script line 1: \"1115\" is no spinner"},
        {"click Splines 1179\nwiggle\n", "script.ui: line 2: unknown action \"wiggle\""},
        // Text the field does not take as it was typed.
        {"type Splines 1119 abc\n", "script line 1: \"1119\" refused \"abc\" and shows \"1\""},
        {"type Splines 1119 \"7\t\"\n", "script line 1: \"1119\" shows \"7\" where \"7\\x09\" was typed"},
        // Numbers beyond what a mouse message carries.
        {"drag Splines 1120 -2147483648\n",
         "script.ui: line 1: the pixels to drag is not from -32768 to 32767: -2147483648"},
        {"wheel Splines 1179 40000\n", "script.ui: line 1: the wheel delta is not from -32768 to 32767: 40000"},
        {"click Splines 1179 at 32767 0\n", "script line 1: the point 32767, 0 of \"1179\" lies beyond"},
        {"drag Splines 1120 -32768\n", "script line 1: the point"},
        {"click Splines \"Add Object\"\npick at 1e30 0\n", "script line 2: the world point 1e+30, 0 lies outside the top view"},
    };
    // Errors take two forms. "script.ui: line N" marks a line that does not parse or whose number
    // does not fit the -32768 to 32767 of a mouse message. "script line N" marks an action that
    // fails when it is carried out, such as a drag of -32768, which fits but lands beyond the
    // control.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_TRUE(FailedAndWroteNothing(Ui(c.script), c.expected));
    }
}

}  // namespace
