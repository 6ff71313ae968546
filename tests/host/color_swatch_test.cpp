/*
 * These tests check a colour swatch in a one-item dialog. A click on it opens the colour picker,
 * which each test answers through SetColorPickerAnswerer, and RecordingProc stores the
 * CC_COLOR_CHANGE and CC_COLOR_CLOSE notifications in heard. TearDown releases the swatch before
 * destroying its dialog and clears the answerer, so a test's lambda and its captured locals are
 * not used after that test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>
#include "color_picker.h"
#include "custom_controls.h"
#include "input_injector.h"
#include "message_pump.h"
#include "ui_module.h"

namespace {

constexpr int kSwatch = 1001;
const std::array<DialogItemResource, 1> kItems = {Item(L"ColorSwatch", L"Color", kSwatch, 0, 5, 5, 32, 12)};

struct Heard {
    UINT msg;
    WORD id;
};
std::vector<Heard> heard;

// Keeps only the two swatch notifications, with the sender's id from the low word of wParam.
// Returning FALSE leaves every message to default handling.
INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == CC_COLOR_CHANGE || msg == CC_COLOR_CLOSE) {
        heard.push_back({msg, LOWORD(wParam)});
    }
    return FALSE;
}

class ColorSwatch : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        dialog = CreateDialogParamW(module.Handle(), MAKEINTRESOURCEW(100), nullptr, RecordingProc, 0);
        ASSERT_NE(dialog, nullptr);
        swatch = GetIColorSwatch(GetDlgItem(dialog, kSwatch), RGB(10, 20, 30), _M("Base color"));
        ASSERT_NE(swatch, nullptr);
    }
    void TearDown() override {
        ReleaseIColorSwatch(swatch);
        DestroyWindow(dialog);
        SetColorPickerAnswerer(nullptr);
    }
    void click() { InjectClick(swatch->GetHwnd(), {4, 4}), PumpMessages(); }

    UiModule module{{Dialog(100, WS_POPUP | WS_VISIBLE, 80, 30, kItems)}};
    HWND dialog = nullptr;
    IColorSwatch* swatch = nullptr;
};

TEST_F(ColorSwatch, ClickPicksAColourTitledWithTheSwatchsName) {
    MSTR title;
    DWORD offered = 0;
    SetColorPickerAnswerer([&](const MCHAR* t, DWORD& c) {
        // The answerer gets the title and the swatch's current colour, writes the chosen colour
        // back through c and accepts it by returning true. RGB(255, 0, 51) reads back as 255/255 =
        // 1.0 and 51/255 = 0.2.
        title = t, offered = c, c = RGB(255, 0, 51);
        return true;
    });
    click();
    EXPECT_EQ(title, _M("Base color"));
    EXPECT_EQ(offered, RGB(10, 20, 30));
    EXPECT_EQ(swatch->GetColor(), RGB(255, 0, 51));
    const AColor c = swatch->GetAColor();
    EXPECT_EQ(c, AColor(1.0f, 0.0f, 0.2f, 1.0f));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].msg, CC_COLOR_CHANGE);
    EXPECT_EQ(heard[1].msg, CC_COLOR_CLOSE);
    EXPECT_EQ(heard[0].id, kSwatch);
}

TEST_F(ColorSwatch, CancelledPickerKeepsTheColourAndOnlyCloses) {
    // With no answerer installed, the picker ends without a choice.
    click();
    EXPECT_EQ(swatch->GetColor(), RGB(10, 20, 30));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, CC_COLOR_CLOSE);
}

TEST_F(ColorSwatch, SetColorNotifiesOnlyWhenAsked) {
    // SetColor returns the previous colour and, without its second argument, sends no change
    // notification.
    EXPECT_EQ(swatch->SetColor(RGB(1, 2, 3)), RGB(10, 20, 30));
    EXPECT_TRUE(heard.empty());
    swatch->SetColor(RGB(4, 5, 6), TRUE);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, CC_COLOR_CHANGE);
}

}  // namespace
