/*
 * These tests drive spinners, custom edits and a custom button in a dialog built from kItems, with
 * each spinner linked to the edit above it. Every notification the controls send to the dialog
 * lands in heard through RecordingProc. Input arrives two ways: sent straight to a window
 * procedure (mouse, click, type), or put through the host's input queue (Inject*, then
 * PumpMessages). Tests then compare values, edit text, pixels from ComposeWindow and the exact
 * list of notifications. The unique_ptr members are destroyed with the fixture, after TearDown has
 * destroyed the dialog, so each interface outlives its window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "custom_controls.h"
#include "input_injector.h"
#include "message_pump.h"
#include "ui_module.h"
#include "window_picture.h"

namespace {

constexpr int kIntEdit = 1001, kIntSpin = 1002, kFloatEdit = 1003, kFloatSpin = 1004, kButton = 1005;

const std::array<DialogItemResource, 5> kItems = {
    Item(L"CustEdit", L"", kIntEdit, 0, 5, 5, 40, 11),
    Item(L"SpinnerControl", L"", kIntSpin, 0, 46, 5, 8, 11),
    Item(L"CustEdit", L"", kFloatEdit, 0, 5, 20, 40, 11),
    Item(L"SpinnerControl", L"", kFloatSpin, 0, 46, 20, 8, 11),
    Item(L"CustButton", L"Add", kButton, 0, 5, 40, 50, 13),
};

struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // The defaulted equality lets whole notification lists be compared with a single EXPECT_EQ.
    bool operator==(const Message&) const = default;
};

// What the controls tell their dialog.
std::vector<Message> heard;

// Records only these five message kinds and returns FALSE, so nothing is handled here.
INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == CC_SPINNER_CHANGE || msg == CC_SPINNER_BUTTONDOWN ||
        msg == CC_SPINNER_BUTTONUP || msg == WM_CUSTEDIT_ENTER)
        heard.push_back({msg, wParam, lParam});
    return FALSE;
}

struct SpinnerDeleter {
    void operator()(ISpinnerControl* s) const { ReleaseISpinner(s); }
};
struct ButtonDeleter {
    void operator()(ICustButton* b) const { ReleaseICustButton(b); }
};

class CustomControls : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        dialog = CreateDialogParamW(module.Handle(), MAKEINTRESOURCEW(100), nullptr, RecordingProc, 0);
        ASSERT_NE(dialog, nullptr);
        intSpin.reset(GetISpinner(item(kIntSpin)));
        floatSpin.reset(GetISpinner(item(kFloatSpin)));
        button.reset(GetICustButton(item(kButton)));
        // From here on the int edit shows whole numbers and the float edit one decimal, as in
        // "120.0".
        intSpin->LinkToEdit(item(kIntEdit), EDITTYPE_INT);
        floatSpin->LinkToEdit(item(kFloatEdit), EDITTYPE_FLOAT);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        heard.clear();
    }

    HWND item(int id) const { return GetDlgItem(dialog, id); }
    // Reads at most 63 characters; longer text is cut by GetWindowTextW.
    std::wstring text(int id) const {
        wchar_t buffer[64] = {};
        GetWindowTextW(item(id), buffer, 64);
        return buffer;
    }
    // Sent straight to the window procedure with client coordinates packed into lParam, bypassing
    // mouse capture and the input queue.
    static void mouse(HWND w, UINT msg, int x, int y) { SendMessageW(w, msg, 0, MAKELPARAM(x, y)); }
    static void click(HWND w, int x, int y) {
        mouse(w, WM_LBUTTONDOWN, x, y);
        mouse(w, WM_LBUTTONUP, x, y);
    }
    static void type(HWND w, const std::wstring& keys) {
        for (wchar_t c : keys) SendMessageW(w, WM_CHAR, c, 0);
    }
    static int height(HWND w) {
        RECT r;
        GetClientRect(w, &r);
        // The client rectangle starts at 0, so its bottom is the height.
        return r.bottom;
    }
    // Dark pixels inside the control's edge: what its text leaves.
    int inkInside(int id) {
        // Finishes any pending paint first. A pixel counts as ink when all three channels are
        // below 128, and the 2-pixel border is skipped so the frame is not counted.
        UpdateWindow(dialog);
        const PixelBuffer picture = ComposeWindow(item(id));
        constexpr int edge = 2;
        int ink = 0;
        for (int y = edge; y < picture.height - edge; ++y)
            for (int x = edge; x < picture.width - edge; ++x) {
                const COLORREF c = picture.At(x, y);
                ink += GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
            }
        return ink;
    }
    static Message spinnerMessage(UINT msg, int id, int flag, HWND spinner) {
        // Expected spinner notification: control id in the low word, flag in the high word,
        // spinner window in lParam.
        return {msg, MAKEWPARAM(id, flag), reinterpret_cast<LPARAM>(spinner)};
    }

    UiModule module{{Dialog(100, WS_POPUP | WS_VISIBLE, 120, 60, kItems)}};
    HWND dialog = nullptr;
    std::unique_ptr<ISpinnerControl, SpinnerDeleter> intSpin, floatSpin;
    std::unique_ptr<ICustButton, ButtonDeleter> button;
};

TEST_F(CustomControls, LimitsClampTheValueOnlyWhenAskedButAlwaysBoundTheUser) {
    floatSpin->SetValue(120.0f, FALSE);
    // FALSE leaves the stored 120 outside the new limits. The user's step from 120 is still
    // clamped to the upper limit of 85.
    floatSpin->SetLimits(5.0f, 85.0f, FALSE);
    EXPECT_EQ(floatSpin->GetFVal(), 120.0f);
    EXPECT_EQ(text(kFloatEdit), L"120.0");
    floatSpin->SetScale(1.0f);
    EXPECT_TRUE(heard.empty());  // nothing here asked for notification
    HWND s = item(kFloatSpin);
    click(s, 2, 2);  // one step up, within the limits
    EXPECT_EQ(floatSpin->GetFVal(), 85.0f);

    intSpin->SetValue(300, FALSE);
    // Called without its third argument, SetLimits clamps here: 300 becomes 256 in both value and
    // text.
    intSpin->SetLimits(2, 256);
    EXPECT_EQ(intSpin->GetIVal(), 256);
    EXPECT_EQ(text(kIntEdit), L"256");
}

TEST_F(CustomControls, IndeterminateSpinnerShowsABlankUntilItIsDeterminateAgain) {
    floatSpin->SetIndeterminate(TRUE);
    floatSpin->SetValue(7.5f, FALSE);
    EXPECT_TRUE(floatSpin->IsIndeterminate());
    EXPECT_EQ(text(kFloatEdit), L"");
    EXPECT_EQ(inkInside(kFloatEdit), 0);
    floatSpin->SetIndeterminate(FALSE);
    EXPECT_EQ(text(kFloatEdit), L"7.5");
    EXPECT_GT(inkInside(kFloatEdit), 0);
}

TEST_F(CustomControls, DragReportsChangesWhileDraggingAndTheReleaseAsAccepted) {
    HWND s = item(kFloatSpin);
    floatSpin->SetScale(0.5f);
    floatSpin->SetIndeterminate(TRUE);
    mouse(s, WM_LBUTTONDOWN, 2, 20);
    mouse(s, WM_MOUSEMOVE, 2, 16);
    // Starting from 0 at scale 0.5, 4 pixels up gives 2.0, and the drag also clears the
    // indeterminate state.
    EXPECT_EQ(floatSpin->GetFVal(), 2.0f);  // four pixels up
    EXPECT_FALSE(floatSpin->IsIndeterminate());
    mouse(s, WM_MOUSEMOVE, 2, 22);
    // Measured from the press point rather than the last move: y 22 is 2 pixels below 20, so 2 ×
    // -0.5 = -1.0.
    EXPECT_EQ(floatSpin->GetFVal(), -1.0f);
    mouse(s, WM_LBUTTONUP, 2, 22);
    EXPECT_EQ(floatSpin->GetFVal(), -1.0f);  // a drag adds no step on release
    EXPECT_EQ(text(kFloatEdit), L"-1.0");
    // Each move sends a change flagged TRUE. The release flagged TRUE means the drag is accepted,
    // and the press carries flag 0.
    EXPECT_EQ(heard, (std::vector<Message>{spinnerMessage(CC_SPINNER_BUTTONDOWN, kFloatSpin, 0, s),
                                           spinnerMessage(CC_SPINNER_CHANGE, kFloatSpin, TRUE, s),
                                           spinnerMessage(CC_SPINNER_CHANGE, kFloatSpin, TRUE, s),
                                           spinnerMessage(CC_SPINNER_BUTTONUP, kFloatSpin, TRUE, s)}));
}

TEST_F(CustomControls, RightClickDuringADragPutsTheValueBackAndReportsTheReleaseAsCancelled) {
    HWND s = item(kIntSpin);
    intSpin->SetValue(10, FALSE);
    intSpin->SetScale(1.0f);
    mouse(s, WM_LBUTTONDOWN, 2, 20);
    mouse(s, WM_MOUSEMOVE, 2, 15);
    // At scale 1, 5 pixels up takes the value from 10 to 15.
    EXPECT_EQ(intSpin->GetIVal(), 15);
    mouse(s, WM_RBUTTONDOWN, 2, 15);
    EXPECT_EQ(intSpin->GetIVal(), 10);
    EXPECT_EQ(heard.back(), spinnerMessage(CC_SPINNER_BUTTONUP, kIntSpin, FALSE, s));
    mouse(s, WM_LBUTTONUP, 2, 15);  // the drag is over: nothing more
    EXPECT_EQ(heard.back(), spinnerMessage(CC_SPINNER_BUTTONUP, kIntSpin, FALSE, s));

    // With no drag under way, a right click sets the reset value instead of restoring anything.
    intSpin->SetResetValue(3);
    mouse(s, WM_RBUTTONDOWN, 2, 2);
    EXPECT_EQ(intSpin->GetIVal(), 3);
}

TEST_F(CustomControls, ClickOnAHalfStepsUpOrDown) {
    HWND s = item(kIntSpin);
    intSpin->SetValue(10, FALSE);
    intSpin->SetScale(2.0f);
    click(s, 2, 1);
    // A click without movement steps by the scale: 10 + 2 on the top half, then two steps of 2
    // down on the bottom half give 8.
    EXPECT_EQ(intSpin->GetIVal(), 12);
    click(s, 2, height(s) - 1);
    click(s, 2, height(s) - 1);
    EXPECT_EQ(intSpin->GetIVal(), 8);
}

TEST_F(CustomControls, EnterInTheLinkedEditSetsTheSpinnerThenTellsTheParent) {
    HWND e = item(kFloatEdit);
    floatSpin->SetLimits(5.0f, 85.0f, FALSE);
    SetWindowTextW(e, L"");
    // The 'x' is taken as typed and removed by the backspace, leaving "60".
    type(e, L"6x\b0");
    EXPECT_EQ(floatSpin->GetFVal(), 0.0f);  // typing alone changes nothing
    EXPECT_TRUE(heard.empty());
    type(e, L"\r");
    EXPECT_EQ(floatSpin->GetFVal(), 60.0f);
    // Enter sends the spinner change, flagged FALSE, before the edit's own notification, which
    // carries the edit id and window.
    EXPECT_EQ(heard, (std::vector<Message>{
                         spinnerMessage(CC_SPINNER_CHANGE, kFloatSpin, FALSE, item(kFloatSpin)),
                         {WM_CUSTEDIT_ENTER, static_cast<WPARAM>(kFloatEdit), reinterpret_cast<LPARAM>(e)}}));

    SetWindowTextW(e, L"600");  // beyond the limits
    type(e, L"\r");
    // A typed value is clamped like a dragged one, and the edit is rewritten with the clamped
    // value.
    EXPECT_EQ(floatSpin->GetFVal(), 85.0f);
    EXPECT_EQ(text(kFloatEdit), L"85.0");

    heard.clear();
    SetWindowTextW(e, L"abc");
    type(e, L"\r");
    // Text that does not parse restores the last value and text and sends only the Enter
    // notification.
    EXPECT_EQ(floatSpin->GetFVal(), 85.0f);
    EXPECT_EQ(text(kFloatEdit), L"85.0");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, WM_CUSTEDIT_ENTER);
}

// The edit's own procedure, and how often it was asked for or given its whole text.
WNDPROC editProc = nullptr;
int wholeTextMessages = 0;

LRESULT CALLBACK CountingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Counts each whole-text message, then forwards every message to the saved original procedure.
    wholeTextMessages += msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH || msg == WM_SETTEXT;
    return CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
}

TEST_F(CustomControls, ATypedCharacterCostsTheSameHoweverLongTheText) {
    // Copying the whole text for every character made typing a long text quadratic.
    HWND e = item(kFloatEdit);
    SetWindowTextW(e, L"caption");
    // Subclassed after SetWindowTextW so that the setup call is not counted.
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingEditProc)));
    wholeTextMessages = 0;
    const std::wstring typed(5000, L'7');
    // The two backspaces turn "caption" into "capti". The trailing "x\b" adds and removes a
    // character, so 5000 sevens remain after it.
    type(e, L"\b\b" + typed + L"x\b");
    EXPECT_EQ(wholeTextMessages, 0);
    // The original procedure is restored before the text is read back.
    SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
    EXPECT_EQ(GetWindowTextLengthW(e), static_cast<int>(typed.size()) + 5);
    // Room for the 5005 characters and the terminator, trimmed afterwards to the count returned.
    std::wstring shown(typed.size() + 6, L'\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextW(e, shown.data(), static_cast<int>(shown.size()))));
    EXPECT_EQ(shown, L"capti" + typed);
    wchar_t head[4];
    EXPECT_EQ(GetWindowTextW(e, head, 4), 3) << "a short buffer takes what fits";
    EXPECT_EQ(std::wstring(head), L"cap");

    // Created directly rather than from the dialog template, to check that its caption seeds the
    // text.
    HWND made = CreateWindowExW(0, L"CustEdit", L"made", WS_CHILD, 0, 0, 40, 11, dialog, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowTextW(made, head, 4), 3) << "the field starts with its window's caption";
    EXPECT_EQ(std::wstring(head), L"mad");
}

TEST_F(CustomControls, UserInputTakesTheHostsRoute) {
    // The pointer leaves the spinner during the drag: the capture keeps the drag going.
    HWND s = item(kFloatSpin);
    floatSpin->SetScale(1.0f);
    InjectMouseButton(s, {2, 8}, WM_LBUTTONDOWN);
    InjectMouseMove(s, {30, -2}, MK_LBUTTON);
    // From y 8 to y -2 is 10 pixels up at scale 1, so the value becomes 10.0 even though the
    // pointer ends outside the spinner.
    InjectMouseButton(s, {30, -2}, WM_LBUTTONUP);
    PumpMessages();
    EXPECT_EQ(floatSpin->GetFVal(), 10.0f);
    EXPECT_EQ(heard.back(), spinnerMessage(CC_SPINNER_BUTTONUP, kFloatSpin, TRUE, s));

    InjectClick(item(kFloatEdit), {3, 3});
    for (int i = 0; i < 4; ++i) InjectKeyPress(VK_BACK);  // "10.0" typed away
    ASSERT_TRUE(InjectText(L"42"));
    InjectKeyPress(VK_RETURN);
    PumpMessages();
    EXPECT_EQ(floatSpin->GetFVal(), 42.0f);
    EXPECT_EQ(heard.back().msg, WM_CUSTEDIT_ENTER);
}

TEST_F(CustomControls, EditReadsItsNumberWithValidity) {
    struct EditDeleter {
        void operator()(ICustEdit* e) const { ReleaseICustEdit(e); }
    };
    std::unique_ptr<ICustEdit, EditDeleter> edit(GetICustEdit(item(kIntEdit)));
    ASSERT_NE(edit, nullptr);
    // A spinner window yields no edit interface.
    EXPECT_EQ(GetICustEdit(item(kIntSpin)), nullptr);
    BOOL valid = TRUE;
    edit->SetText(_M("12.5x"));
    edit->GetFloat(&valid);
    EXPECT_FALSE(valid);
    // The second argument sets the number of decimals shown.
    edit->SetText(2.25f, 2);
    EXPECT_EQ(edit->GetFloat(&valid), 2.25f);
    EXPECT_TRUE(valid);
    edit->SetText(-7);
    EXPECT_EQ(edit->GetInt(&valid), -7);
    MCHAR buffer[3];
    // A 3-character buffer holds "-7" and its terminator.
    edit->GetText(buffer, 3);
    EXPECT_EQ(MSTR(buffer), _M("-7"));
}

TEST_F(CustomControls, CheckButtonTogglesOnEachClickInsideAndReportsIt) {
    HWND b = item(kButton);
    button->SetType(CBT_CHECK);
    click(b, 3, 3);
    EXPECT_TRUE(button->IsChecked());
    mouse(b, WM_LBUTTONDOWN, 3, 3);
    // A press inside with a release outside neither toggles the check nor sends a notification,
    // which is why only two BN_CLICKED messages are expected.
    mouse(b, WM_LBUTTONUP, -5, 3);  // released outside: no click
    EXPECT_TRUE(button->IsChecked());
    click(b, 3, 3);
    EXPECT_FALSE(button->IsChecked());
    const Message clicked{WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED), reinterpret_cast<LPARAM>(b)};
    EXPECT_EQ(heard, (std::vector<Message>{clicked, clicked}));

    heard.clear();
    button->SetType(CBT_PUSH);
    button->SetButtonDownNotify(TRUE);
    click(b, 3, 3);
    EXPECT_FALSE(button->IsChecked());
    // With button-down notification on, a push button reports press and release instead of
    // BN_CLICKED, and it never becomes checked.
    EXPECT_EQ(heard, (std::vector<Message>{{WM_COMMAND, MAKEWPARAM(kButton, BN_BUTTONDOWN), reinterpret_cast<LPARAM>(b)},
                                           {WM_COMMAND, MAKEWPARAM(kButton, BN_BUTTONUP), reinterpret_cast<LPARAM>(b)}}));
}

TEST_F(CustomControls, CheckedButtonShowsItsHighlight) {
    const COLORREF highlight = RGB(200, 30, 40);
    auto highlighted = [&] {
        UpdateWindow(dialog);
        const PixelBuffer picture = ComposeWindow(item(kButton));
        // Counts pixels of exactly the highlight colour, so an unchecked button must draw none of
        // it.
        return std::count(picture.pixels.begin(), picture.pixels.end(), highlight);
    };
    button->SetType(CBT_CHECK);
    button->SetHighlightColor(highlight);
    EXPECT_EQ(highlighted(), 0);
    button->SetCheck(TRUE);
    EXPECT_GT(highlighted(), 0);
    button->SetCheck(FALSE);
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(CustomControls, InterfacesOutliveTheirWindowsHarmlessly) {
    EXPECT_EQ(GetISpinner(item(kButton)), nullptr);
    button->SetText(_M("Pick"));
    EXPECT_EQ(text(kButton), L"Pick");
    DestroyWindow(dialog);
    // Set to null so TearDown does not destroy a window that is already gone.
    dialog = nullptr;
    floatSpin->SetValue(3.0f, TRUE);
    // With the window gone the interfaces still answer: setters have no effect, and getters give 0
    // or FALSE.
    EXPECT_EQ(floatSpin->GetFVal(), 0.0f);
    button->SetCheck(TRUE);
    EXPECT_FALSE(button->IsChecked());
}

}  // namespace
