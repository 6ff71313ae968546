// The ui command's script reader: every action's words land in the right fields, and a bad line is
// refused with its number, whatever comments and blank lines came before it.
#include <gtest/gtest.h>

#include "ui_script.h"

namespace {

using Kind = UiAction::Kind;

// Reads a one-line script and expects exactly one action from it; on any failure the test goes on
// with the fields checked below.
UiAction readOne(const std::string& line) {
    std::vector<UiAction> actions;
    std::string error;
    EXPECT_TRUE(ReadUiScript(line, actions, error)) << error;
    EXPECT_EQ(actions.size(), 1u);
    // An empty result gives a default action, so the field checks report mismatches instead of
    // reading past an empty vector.
    return actions.empty() ? UiAction() : actions[0];
}

// A click takes the rollout, then the control, then optionally "at x y" and the shift and ctrl
// keys, which may come in either order.
TEST(UiScript, ClickTakesAPointAndKeysInAnyOrder) {
    UiAction a = readOne("click Platforms list at 5 -31 shift ctrl");
    EXPECT_EQ(a.kind, Kind::Click);
    EXPECT_EQ(a.rollout, "Platforms");
    EXPECT_EQ(a.control, "list");
    EXPECT_TRUE(a.atPoint);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, -31);
    EXPECT_TRUE(a.ctrl);
    EXPECT_TRUE(a.shift);

    // With no point and no keys, atPoint, ctrl and shift all stay false.
    UiAction plain = readOne("click Insert UP");
    EXPECT_FALSE(plain.atPoint || plain.ctrl || plain.shift);
}

TEST(UiScript, QuotedWordsKeepBlanksAndEscapes) {
    // The reader turns the escaped quote and escaped backslash inside the quotes into a plain
    // quote and a plain backslash, and keeps the blank.
    UiAction a = readOne(R"(type "Platforms" 1115 "6\"0 \\x")");
    EXPECT_EQ(a.kind, Kind::Type);
    EXPECT_EQ(a.control, "1115");
    EXPECT_EQ(a.text, "6\"0 \\x");
    EXPECT_EQ(readOne(R"(click Splines "Add Object")").control, "Add Object");
}

TEST(UiScript, NumbersGoWhereTheActionWantsThem) {
    // The number after drag's control is the pixel amount, and its sign is kept.
    UiAction drag = readOne("drag UVWMap 1128 -14");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.amount, -14);

    // For wheel, the number before "at" is the delta and the two after it are the point.
    UiAction wheel = readOne("wheel Insert list 120 at 3 4");
    EXPECT_EQ(wheel.kind, Kind::Wheel);
    EXPECT_EQ(wheel.amount, 120);
    EXPECT_EQ(wheel.y, 4);

    // The ends of what a mouse message carries.
    UiAction widest = readOne("wheel Insert list -32768 at 32767 -32768");
    // -32768 and 32767 are both accepted for the amount, x and y, the two ends of a signed 16-bit
    // value.
    EXPECT_EQ(widest.amount, -32768);
    EXPECT_EQ(widest.x, 32767);
    EXPECT_EQ(widest.y, -32768);
    EXPECT_EQ(readOne("drag UVWMap 1128 32767").amount, 32767);
    EXPECT_EQ(readOne("wheel Insert list 32767").amount, 32767);

    // "pick at" followed by two numbers is a world point read as floats, so 12.5 is allowed and
    // the 16-bit pixel range does not apply.
    UiAction point = readOne("pick at 12.5 -3");
    EXPECT_EQ(point.kind, Kind::PickPoint);
    EXPECT_FLOAT_EQ(point.worldX, 12.5f);
    EXPECT_FLOAT_EQ(point.worldY, -3.0f);

    // A node may be called "at".
    UiAction node = readOne("pick at");
    // With nothing after "at", the word is taken as the node's name.
    EXPECT_EQ(node.kind, Kind::PickNode);
    EXPECT_EQ(node.text, "at");

    // "viewport" alone gives its own kind; a rollout and control after right-click give a
    // right-click on a control.
    EXPECT_EQ(readOne("right-click viewport").kind, Kind::RightClickViewport);
    EXPECT_EQ(readOne("right-click Splines list at 1 1").kind, Kind::RightClick);
}

TEST(UiScript, MouseStepsTakeAPointAndKeys) {
    // Press, move and release share one form and differ only in kind and keys, so one table checks
    // all three.
    const struct {
        const char* line;
        Kind kind;
        bool shift, ctrl;
    } cases[] = {
        {"press Parameters 259 at 40 -2 shift", Kind::Press, true, false},
        {"move Parameters 259 at 40 -2", Kind::Move, false, false},
        {"release Parameters 259 at 40 -2 ctrl", Kind::Release, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        UiAction a = readOne(c.line);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.rollout, "Parameters");
        EXPECT_EQ(a.control, "259");
        EXPECT_TRUE(a.atPoint);
        EXPECT_EQ(a.x, 40);
        EXPECT_EQ(a.y, -2);
        EXPECT_EQ(a.shift, c.shift);
        EXPECT_EQ(a.ctrl, c.ctrl);
    }
}

TEST(UiScript, ChoicesAndAnswers) {
    // The quoted item goes into text, and the control keeps its word "275".
    UiAction choose = readOne("choose Parameters 275 \"Gamma\"");
    EXPECT_EQ(choose.kind, Kind::Choose);
    EXPECT_EQ(choose.control, "275");
    EXPECT_EQ(choose.text, "Gamma");

    // Three numbers after "pick colour" answer a colour dialog; "cancel colour" gives the same
    // kind with cancel set.
    UiAction colour = readOne("pick colour 255 0 7");
    EXPECT_EQ(colour.kind, Kind::ColourAnswer);
    EXPECT_FALSE(colour.cancel);
    EXPECT_EQ(colour.colour[0], 255);
    EXPECT_EQ(colour.colour[1], 0);
    EXPECT_EQ(colour.colour[2], 7);
    UiAction noColour = readOne("cancel colour");
    EXPECT_EQ(noColour.kind, Kind::ColourAnswer);
    EXPECT_TRUE(noColour.cancel);

    // The map answer works the same way: the class name goes into text, and "cancel map" sets
    // cancel.
    UiAction map = readOne("assign map Checker");
    EXPECT_EQ(map.kind, Kind::MapAnswer);
    EXPECT_FALSE(map.cancel);
    EXPECT_EQ(map.text, "Checker");
    UiAction noMap = readOne("cancel map");
    EXPECT_EQ(noMap.kind, Kind::MapAnswer);
    EXPECT_TRUE(noMap.cancel);

    // A node may be called "colour".
    UiAction node = readOne("pick colour");
    // "colour" with no numbers after it is a node name, as "at" is above.
    EXPECT_EQ(node.kind, Kind::PickNode);
    EXPECT_EQ(node.text, "colour");
}

// Each error must carry the bad line's number and a fragment of its message, and a refused script
// must yield no actions.
TEST(UiScript, BadLinesAreRefusedByNumber) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump Splines list", "unknown action \"jump\""},
        {"click Splines", "the control is missing"},
        {"click Splines list ctrl ctrl", "unexpected \"ctrl\""},
        {"click Splines list alt", "unexpected \"alt\""},
        {"click Splines list at 3", "the point's y is missing"},
        {"drag Platforms 1116 12x", "the pixels to drag is not a whole number: \"12x\""},
        {"drag Platforms 1116 99999999999", "not a whole number"},
        {"type Insert 1119", "the text to type is missing"},
        {"type Insert 1119 7 8", "unexpected \"8\" at the end"},
        {"pick at 1 nan", "pick at wants two numbers"},
        {"pick \"contour 1", "a quote is not closed"},
        {"pick \"a\"b", "no blank after a quoted word"},
        {"pick a\"b\"", "a quote inside a word"},
        {"press Parameters", "the control is missing"},
        {"release Parameters 259 at 4 5 alt", "unexpected \"alt\""},
        {"choose Parameters 275", "the item is missing"},
        {"choose Parameters 275 1 2", "unexpected \"2\" at the end"},
        {"pick colour 1 2", "the blue is missing"},
        {"pick colour 1 256 0", "the green is not from 0 to 255: 256"},
        {"pick colour -1 0 0", "the red is not from 0 to 255: -1"},
        {"pick colour 1 2 3 4", "unexpected \"4\" at the end"},
        {"cancel colour 1", "unexpected \"1\" at the end"},
        {"cancel", "cancel wants \"colour\" or \"map\""},
        {"cancel button", "cancel wants \"colour\" or \"map\""},
        {"assign colour 1 2 3", "assign wants \"map\" and a class name"},
        {"assign map", "the map's class is missing"},
        // A mouse message carries 16-bit coordinates and a 16-bit wheel delta.
        {"drag Platforms 1116 -2147483648", "the pixels to drag is not from -32768 to 32767: -2147483648"},
        {"drag Platforms 1116 32768", "the pixels to drag is not from -32768 to 32767: 32768"},
        {"wheel Insert list 40000", "the wheel delta is not from -32768 to 32767: 40000"},
        {"wheel Insert list -32769", "the wheel delta is not from -32768 to 32767: -32769"},
        {"click Splines list at 32768 0", "the point's x is not from -32768 to 32767: 32768"},
        {"press Parameters 259 at 0 -32769", "the point's y is not from -32768 to 32767: -32769"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<UiAction> actions;
        std::string error;
        const std::string script = "# opening comment\n\nclick Splines list\n" + std::string(c.line) + "\n";
        EXPECT_FALSE(ReadUiScript(script, actions, error));
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(actions.empty());
    }
}

TEST(UiScript, ActionsKeepTheirLineNumbers) {
    std::vector<UiAction> actions;
    std::string error;
    const char* script = "click Splines list\r\n  # indented comment\n\npick \"contour 2\"";
    ASSERT_TRUE(ReadUiScript(script, actions, error));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].control, "list");
    EXPECT_EQ(actions[1].line, 4);
    EXPECT_EQ(actions[1].text, "contour 2");
}

}  // namespace
