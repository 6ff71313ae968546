// A script's answers to the colour picker: each is used by the next picker only, in the picker's
// own colour order, and a picker with no answer, a second answer before the first was used and an
// answer nobody asked for are each told apart.
#include <gtest/gtest.h>

#include "color_picker.h"
#include "ui_answers.h"

namespace {

UiAction colourAnswer(int line, bool cancel, int r = 0, int g = 0, int b = 0) {
    UiAction a;
    a.kind = UiAction::Kind::ColourAnswer;
    a.line = line;
    a.cancel = cancel;
    a.colour[0] = r;
    a.colour[1] = g;
    a.colour[2] = b;
    return a;
}

TEST(ScriptedAnswers, APickerTakesTheWaitingAnswerOnce) {
    ScriptedAnswers answers;
    std::string error;
    ASSERT_TRUE(answers.Give(colourAnswer(3, false, 10, 20, 30), error)) << error;
    DWORD color = 0x00FFFFFF;
    EXPECT_EQ(HSVDlg_Do(nullptr, &color, nullptr, nullptr, _M("title")), IDOK);
    EXPECT_EQ(color, 0x001E140Au) << "red in the lowest byte";
    EXPECT_TRUE(answers.Unanswered(error));
    EXPECT_TRUE(answers.Unused(error));

    // The answer is gone: the next picker is cancelled and said to be unanswered.
    EXPECT_EQ(HSVDlg_Do(nullptr, &color, nullptr, nullptr, _M("title")), IDCANCEL);
    EXPECT_EQ(color, 0x001E140Au);
    EXPECT_FALSE(answers.Unanswered(error));
    EXPECT_NE(error.find("a colour picker opened with no answer waiting"), std::string::npos) << error;
    EXPECT_TRUE(answers.Unanswered(error)) << "told once";
}

TEST(ScriptedAnswers, ACancelLeavesTheColour) {
    ScriptedAnswers answers;
    std::string error;
    ASSERT_TRUE(answers.Give(colourAnswer(1, true), error)) << error;
    DWORD color = 0x00123456;
    EXPECT_EQ(HSVDlg_Do(nullptr, &color, nullptr, nullptr, _M("title")), IDCANCEL);
    EXPECT_EQ(color, 0x00123456u);
    EXPECT_TRUE(answers.Unanswered(error)) << "a cancel is an answer";
}

TEST(ScriptedAnswers, AnswersThatWaitInVainAreRefused) {
    ScriptedAnswers answers;
    std::string error;
    ASSERT_TRUE(answers.Give(colourAnswer(2, false), error)) << error;
    EXPECT_FALSE(answers.Give(colourAnswer(5, true), error));
    EXPECT_EQ(error, "the colour picker's answer of line 2 waits still");
    EXPECT_FALSE(answers.Unused(error));
    EXPECT_EQ(error, "script line 2: the answer was never asked for");

    UiAction map;
    map.kind = UiAction::Kind::MapAnswer;
    map.text = "NoSuchMap";
    EXPECT_FALSE(answers.Give(map, error));
    EXPECT_EQ(error, "no loaded module offers a texture map class named \"NoSuchMap\"");
}

}  // namespace
