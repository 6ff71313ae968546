// The ui command's script reader: every action's words land in the right fields, and a bad line is
// refused with its number, whatever comments and blank lines came before it.
#include <gtest/gtest.h>

#include "ui_script.h"

namespace {

using Kind = UiAction::Kind;

UiAction readOne(const std::string& line) {
    std::vector<UiAction> actions;
    std::string error;
    EXPECT_TRUE(ReadUiScript(line, actions, error)) << error;
    EXPECT_EQ(actions.size(), 1u);
    return actions.empty() ? UiAction() : actions[0];
}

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

    UiAction plain = readOne("click Insert UP");
    EXPECT_FALSE(plain.atPoint || plain.ctrl || plain.shift);
}

TEST(UiScript, QuotedWordsKeepBlanksAndEscapes) {
    UiAction a = readOne(R"(type "Platforms" 1115 "6\"0 \\x")");
    EXPECT_EQ(a.kind, Kind::Type);
    EXPECT_EQ(a.control, "1115");
    EXPECT_EQ(a.text, "6\"0 \\x");
    EXPECT_EQ(readOne(R"(click Splines "Add Object")").control, "Add Object");
}

TEST(UiScript, NumbersGoWhereTheActionWantsThem) {
    UiAction drag = readOne("drag UVWMap 1128 -14");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.amount, -14);

    UiAction wheel = readOne("wheel Insert list 120 at 3 4");
    EXPECT_EQ(wheel.kind, Kind::Wheel);
    EXPECT_EQ(wheel.amount, 120);
    EXPECT_EQ(wheel.y, 4);

    UiAction point = readOne("pick at 12.5 -3");
    EXPECT_EQ(point.kind, Kind::PickPoint);
    EXPECT_FLOAT_EQ(point.worldX, 12.5f);
    EXPECT_FLOAT_EQ(point.worldY, -3.0f);

    // A node may be called "at".
    UiAction node = readOne("pick at");
    EXPECT_EQ(node.kind, Kind::PickNode);
    EXPECT_EQ(node.text, "at");

    EXPECT_EQ(readOne("right-click viewport").kind, Kind::RightClickViewport);
    EXPECT_EQ(readOne("right-click Splines list at 1 1").kind, Kind::RightClick);
}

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
