/*
 * Tests for SpinnerValue, covering how limits clamp values, how integer types round, how the step
 * size is chosen, and how numbers are formatted and parsed.
 */
#include <gtest/gtest.h>

#include "spinner_value.h"

namespace {

TEST(SpinnerValue, LimitsClampTheCurrentValueOnlyWhenAskedAndEveryUserValueAlways) {
    SpinnerValue v;
    v.Set(120.0f);
    // With false, the held 120 stays outside the limits, yet Limited still clamps values the user
    // enters into 5 to 85.
    v.SetLimits(5.0f, 85.0f, false);
    EXPECT_EQ(v.Get(), 120.0f);
    EXPECT_EQ(v.Limited(90.0f), 85.0f);
    EXPECT_EQ(v.Limited(-3.0f), 5.0f);
    v.SetLimits(5.0f, 85.0f, true);
    EXPECT_EQ(v.Get(), 85.0f);
    v.Set(1.0f);  // the program may still set any value
    EXPECT_EQ(v.Get(), 1.0f);

    // The positive type raises the lower limit from -10 to zero, so -4 becomes 0.
    v.SetType(EDITTYPE_POS_FLOAT);
    v.SetLimits(-10.0f, 10.0f, false);
    EXPECT_EQ(v.Limited(-4.0f), 0.0f);
}

TEST(SpinnerValue, IntegerTypesKeepWholeNumbers) {
    SpinnerValue v;
    v.Set(2.6f);
    // Switching to an integer type rounds the held 2.6 to 3.
    v.SetType(EDITTYPE_INT);
    EXPECT_EQ(v.Get(), 3.0f);
    v.Set(-2.4f);
    EXPECT_EQ(v.GetInt(), -2);
}

TEST(SpinnerValue, StepIsTheScaleOrFollowsTheValue) {
    SpinnerValue v;
    v.SetScale(0.25f);
    v.Set(1000.0f);
    EXPECT_EQ(v.Step(), 0.25f);
    // Automatic scaling makes the step a hundredth of the value, so 1000 gives 10, and zero gives
    // 0.01.
    v.SetAutoScale(true);
    EXPECT_FLOAT_EQ(v.Step(), 10.0f);
    v.Set(0.0f);
    EXPECT_FLOAT_EQ(v.Step(), 0.01f);
    v.SetType(EDITTYPE_INT);
    v.Set(20.0f);
    EXPECT_EQ(v.Step(), 1.0f);
    v.SetScale(3.0f);  // a fixed scale ends the automatic one
    EXPECT_EQ(v.Step(), 3.0f);
}

TEST(SpinnerValue, TextShowsTheNumberOrNothingWhileIndeterminate) {
    struct Case {
        float value;
        bool integer;
        const wchar_t* text;
    };
    // Float text keeps at least one decimal, and -0.0001 shows as 0.0 with no minus sign.
    for (const Case& c : {Case{45.0f, false, L"45.0"}, Case{0.125f, false, L"0.125"}, Case{1.5f, false, L"1.5"},
                          Case{-0.0001f, false, L"0.0"}, Case{7.0f, true, L"7"}, Case{-12.0f, true, L"-12"}}) {
        EXPECT_EQ(NumberText(c.value, c.integer), c.text) << c.value;
    }
    SpinnerValue v;
    v.Set(3.0f);
    v.indeterminate = true;
    EXPECT_EQ(v.Text(), L"");
    v.indeterminate = false;
    EXPECT_EQ(v.Text(), L"3.0");
}

TEST(SpinnerValue, ParseTakesOneNumberBetweenBlanks) {
    struct Case {
        const wchar_t* text;
        bool integer;
        bool ok;
        float value;
    };
    // Integer parsing rounds 3.6 to 4; text after the number, empty text, "inf" and two numbers
    // are all refused.
    for (const Case& c : {Case{L" 60 ", false, true, 60.0f}, Case{L"-2.5", false, true, -2.5f},
                          Case{L"3.6", true, true, 4.0f}, Case{L"6x", false, false, 0}, Case{L"", false, false, 0},
                          Case{L"inf", false, false, 0}, Case{L"1 2", true, false, 0}}) {
        float v = 0.0f;
        EXPECT_EQ(ParseNumber(c.text, c.integer, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
