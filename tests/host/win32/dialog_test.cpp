// Dialogs from templates: the order of creation, dialog units, the dialog procedure's answers, and
// the standard controls a user clicks.
#include <gtest/gtest.h>

#include <array>
#include <windows.h>
#include "input_injector.h"
#include "message_log.h"
#include "message_pump.h"
#include "module_resources.h"
#include "window_picture.h"

namespace {

using namespace message_log;
// Every template control below is a visible child; each item adds its own styles to this.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// This ID and the next three are the IDs of dialogTemplates, which Open looks up through
// TestModule().
constexpr WORD RolloutId = 150;

// The two Recorder controls show up in the message log as "list" and "edit", the names the
// expected sequences use, and no other controls of this template appear there. 1124 is the first
// item with WS_TABSTOP. 1122 opens a radio group with WS_GROUP, 1123 and 1121 join it, and the
// next WS_GROUP item, 1088, ends it; 1013 opens a group of its own.
const DialogItemResource rolloutItems[] = {
    {L"Recorder", L"list", 1179, Child, 0, 2, 2, 103, 96},
    {L"STATIC", L"Version:", 2983, Child | WS_GROUP, 0, 6, 3, 97, 8},
    {L"BUTTON", L"Split", 1124, Child | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 2, 114, 45, 8},
    {L"BUTTON", L"Do not change", 1122, Child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 2, 127, 60, 11},
    {L"BUTTON", L"Hole", 1123, Child | BS_AUTORADIOBUTTON, 0, 69, 127, 28, 11},
    {L"BUTTON", L"Set ID", 1121, Child | BS_AUTORADIOBUTTON, 0, 2, 141, 35, 11},
    {L"Recorder", L"edit", 1088, Child | WS_GROUP, 0, 54, 19, 39, 11},
    {L"COMBOBOX", L"", 1019, Child | CBS_DROPDOWNLIST | WS_TABSTOP, 0, 7, 160, 94, 78},
    {L"BUTTON", L"", 1013, Child | BS_AUTORADIOBUTTON | WS_GROUP, 0, 72, 99, 16, 13},
};
// A group box listed before the controls it frames lies over them.
const DialogItemResource groupItems[] = {
    {L"BUTTON", L"Global", 1, Child | BS_GROUPBOX, 0, 0, 1, 105, 47},
    {L"BUTTON", L"Open edges", 246, Child | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 4, 12, 60, 10},
    {L"STATIC", L"Width", 2, Child, 0, 4, 30, 45, 10},
};
// No class of this name is registered, so creating template RolloutId + 2 fails as a whole.
const DialogItemResource missingClassItems[] = {{L"NoSuchClass", L"", 1, Child, 0, 0, 0, 10, 10}};
// The second template has neither DS_SETFONT nor a typeface, so its layout uses the base units
// without a font, and it sits at 10, 20 dialog units in its parent; it also lacks WS_VISIBLE.
const DialogResource dialogTemplates[] = {
    {RolloutId, true, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 108, 259, L"", 8, L"MS Shell Dlg", 0, 0, 1, rolloutItems},
    {RolloutId + 1, true, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 10, 20, 100, 50, L"Popup", 0, L"", 0, 0, 1, {}},
    {RolloutId + 2, false, WS_CHILD | DS_SETFONT, 0, 0, 0, 10, 10, L"", 8, L"MS Shell Dlg", 0, 0, 1, missingClassItems},
    {RolloutId + 3, false, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 108, 60, L"", 8, L"MS Shell Dlg", 0, 0, 1, groupItems},
};
// No strings, only these four templates, registered once for the whole test program by SetUp.
const ModuleResources resources{{}, dialogTemplates};

// What the dialog procedure answers, by message; FALSE for the rest.
std::map<UINT, INT_PTR> answers;
// When non-zero, TestDlgProc stores this in DWLP_MSGRESULT before answering a message it handles;
// SetUp resets it to 0.
LRESULT msgResult = 0;

// Messages arrive during CreateDialogParamW, before Open can name the handle it gets back, so the
// procedure names the window "dialog" on the first message it sees. It then logs the message and
// answers from the answers table, with FALSE for any message not in it.
INT_PTR CALLBACK TestDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Names().count(hwnd)) Names()[hwnd] = "dialog";
    Record(hwnd, message, wParam, lParam);
    auto answer = answers.find(message);
    if (answer == answers.end()) return FALSE;
    // It is written only when non-zero, so a test that leaves msgResult at 0 sees whatever the
    // dialog manager put in the slot itself.
    if (msgResult) SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, msgResult);
    return answer->second;
}

// Each test gets a fresh popup parent named "panel" and an empty message log, so the recorded
// sequences start with the dialog's own creation.
class DialogTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        // A function-local static registers the templates only on the first SetUp; later tests
        // reuse that registration and check the result stored then.
        static const BOOL registered = RegisterModuleResources(TestModule(), &resources);
        ASSERT_TRUE(registered);
        answers.clear();
        msgResult = 0;
        parent = Create("panel", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 400, 600});
        // Clearing the log after creating the parent keeps the panel's own creation messages out
        // of every expected sequence.
        Entries().clear();
    }

    // CreateDialogParamW passes init to WM_INITDIALOG as lParam and returns null when the template
    // is missing or a control cannot be made.
    HWND Open(WORD id, LPARAM init = 0) {
        const HWND dialog = CreateDialogParamW(TestModule(), MAKEINTRESOURCEW(id), parent, TestDlgProc, init);
        if (dialog) Names()[dialog] = "dialog";
        return dialog;
    }

    static std::vector<std::string> Sources(const Sequence& entries) {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.window);
        return out;
    }

    HWND parent = nullptr;
};

TEST_F(DialogTest, ControlsAreCreatedInTemplateOrderBeforeTheDialogInitialises) {
    const HWND dialog = Open(RolloutId, 0x1234);
    ASSERT_NE(dialog, nullptr);
    // The dialog gets WM_SETFONT before any control exists. Each Recorder control then runs
    // through its whole creation and gets WM_SETFONT last, and the standard controls between them
    // leave no entries. WM_INITDIALOG comes only after the last control, followed by WM_SHOWWINDOW
    // because the template has WS_VISIBLE.
    const Sequence expected{
        E("panel", WM_PARENTNOTIFY), E("dialog", WM_SETFONT),
        E("list", WM_NCCREATE), E("list", WM_NCCALCSIZE), E("list", WM_CREATE), E("list", WM_SIZE),
        E("list", WM_MOVE), E("list", WM_SHOWWINDOW), E("list", WM_SETFONT),
        E("edit", WM_NCCREATE), E("edit", WM_NCCALCSIZE), E("edit", WM_CREATE), E("edit", WM_SIZE),
        E("edit", WM_MOVE), E("edit", WM_SHOWWINDOW), E("edit", WM_SETFONT),
        E("dialog", WM_INITDIALOG), E("dialog", WM_SHOWWINDOW),
    };
    // Only these messages are kept for the comparison, so painting and other traffic cannot
    // disturb it.
    EXPECT_EQ(Only({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_SETFONT,
                    WM_INITDIALOG, WM_PARENTNOTIFY}),
              expected)
        << "the dialog tells its parent, its controls do not; the dialog procedure gets no WM_CREATE";
    const Entry init = Only({WM_INITDIALOG})[0];
    EXPECT_EQ(init.lParam, 0x1234);
    // wParam names the control meant to get focus: 1124 is the first item with WS_TABSTOP, since
    // the two items before it have none.
    EXPECT_EQ(init.wParam, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 1124))) << "the first tab stop";
    // Answering FALSE to WM_INITDIALOG leaves the focus unset.
    EXPECT_EQ(GetFocus(), nullptr) << "the procedure answered FALSE";
    EXPECT_EQ(GetParent(dialog), parent);
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The first child in z-order is the first template item, 1179.
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), GetDlgItem(dialog, 1179));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // Entry 0 is the dialog's own WM_SETFONT and entry 1 belongs to the first control, the list,
    // which gets the same font handle.
    EXPECT_EQ(Only({WM_SETFONT})[1].wParam, reinterpret_cast<WPARAM>(font)) << "the controls get the dialog's font";
    // Reading the height of the font selected into a screen DC ties the 13-pixel vertical base
    // unit used for the layout to the font itself.
    const HDC screen = GetDC(nullptr);
    SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(metrics.tmHeight, 13) << "the font whose base units the layout used";
}

TEST_F(DialogTest, DialogUnitsBecomePixelsThroughTheFontsBaseUnits) {
    const HWND dialog = Open(RolloutId);
    ASSERT_NE(dialog, nullptr);
    RECT r;
    // Horizontal dialog units are quarters of the 6-pixel base width and vertical ones are eighths
    // of the 13-pixel height: 108 * 6 / 4 = 162, and 259 * 13 / 8 = 420.875, rounded to 421.
    GetClientRect(dialog, &r);
    EXPECT_EQ((std::array<LONG, 2>{r.right, r.bottom}), (std::array<LONG, 2>{162, 421})) << "108 x 259 at 6 x 13";
    const HWND edit = GetDlgItem(dialog, 1088);
    GetWindowRect(edit, &r);
    // The edit's window rectangle is mapped from screen to dialog client coordinates so it can be
    // compared with its template position.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    // x 54 * 6 / 4, y 19 * 13 / 8 rounded, width 39 * 6 / 4 and height 11 * 13 / 8 each rounded.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{81, 31, 81 + 59, 31 + 18}));
    // MapDialogRect converts a rectangle given by its edges: right 54 + 39 = 93 gives 93 * 6 / 4 =
    // 139.5, rounded to 140, and bottom 19 + 11 = 30 gives 30 * 13 / 8 = 48.75, rounded to 49.
    RECT units{54, 19, 93, 30};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ((std::array<LONG, 4>{units.left, units.top, units.right, units.bottom}), (std::array<LONG, 4>{81, 31, 140, 49}));

    answers[WM_INITDIALOG] = TRUE;
    const HWND popup = Open(RolloutId + 1);
    ASSERT_NE(popup, nullptr);
    // Without a font the units are 8 x 16 pixels: 100 * 8 / 4 = 200 and 50 * 16 / 8 = 100.
    GetClientRect(popup, &r);
    EXPECT_EQ((std::array<LONG, 2>{r.right, r.bottom}), (std::array<LONG, 2>{200, 100})) << "no font: 8 x 16";
    GetWindowRect(popup, &r);
    // The template's 10, 20 units place the client area at 20, 40 in a parent that sits at the
    // screen origin; a 3-pixel frame surrounds it and a 23-pixel caption sits above it.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}),
              (std::array<LONG, 4>{20 - 3, 40 - 3 - 23, 20 + 200 + 3, 40 + 100 + 3})) << "the frame and caption around it";
    // The popup template has no WS_VISIBLE, so the dialog stays hidden.
    EXPECT_FALSE(IsWindowVisible(popup));
}

TEST_F(DialogTest, ATemplateWithAnUnknownClassMakesNoDialog) {
    // Both a control of an unregistered class and a template ID that does not exist, 999, give
    // null.
    EXPECT_EQ(Open(RolloutId + 2), nullptr);
    EXPECT_EQ(Open(999), nullptr);
    // The dialog made before its control failed is destroyed, so the parent is left without
    // children.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr) << "the half-made dialog is gone";
}

TEST_F(DialogTest, TheProceduresAnswerWinsOnlyWhenItSaysItHandledTheMessage) {
    const HWND dialog = Open(RolloutId);
    constexpr UINT Query = WM_USER + 7;
    // The template's title is empty, so the default length is 0.
    EXPECT_EQ(SendMessageW(dialog, WM_GETTEXTLENGTH, 0, 0), 0) << "FALSE: the default handling answers";
    answers[WM_GETTEXTLENGTH] = TRUE;
    msgResult = 55;
    EXPECT_EQ(SendMessageW(dialog, WM_GETTEXTLENGTH, 0, 0), 55) << "TRUE: DWLP_MSGRESULT answers";
    // Query is a private message that the default handling knows nothing of. With msgResult back
    // at 0, TestDlgProc writes nothing, so the 55 from the last message must not come back.
    answers[Query] = TRUE;
    msgResult = 0;
    EXPECT_EQ(SendMessageW(dialog, Query, 0, 0), 0) << "the result slot is cleared before each message";
    Entries().clear();
    // Only the WM_COMMAND that the close causes is counted, because the log was just cleared, and
    // PumpMessages is what delivers it.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog)) << "closing a dialog only cancels it";
    PumpMessages();
    const Sequence commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), IDCANCEL);
}

TEST_F(DialogTest, RadioButtonsOfAGroupExcludeEachOtherAndTellTheDialog) {
    const HWND dialog = Open(RolloutId);
    // Pending creation and painting messages run before the log is cleared.
    PumpMessages();
    const HWND hole = GetDlgItem(dialog, 1123);
    const HWND otherGroup = GetDlgItem(dialog, 1013);
    // Checking 1122 and 1013 first shows that the click clears 1122 in its own group and leaves
    // 1013, which its WS_GROUP puts in a separate group.
    CheckDlgButton(dialog, 1122, BST_CHECKED);
    CheckDlgButton(dialog, 1013, BST_CHECKED);
    Entries().clear();
    RECT r;
    GetClientRect(hole, &r);
    // The click lands in the middle of "Hole"; as an automatic radio button it checks itself,
    // clears 1122 and 1121, sends one BN_CLICKED to the dialog and takes the focus.
    InjectClick(hole, {r.right / 2, r.bottom / 2});
    PumpMessages();
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1123), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1122), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1121), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(otherGroup, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
    const Sequence commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1123, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(hole));
    EXPECT_EQ(GetFocus(), hole);

    CheckDlgButton(dialog, 1121, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1123), BST_UNCHECKED) << "checking an automatic radio button clears its group";
    // CheckRadioButton checks 1122 and clears every other ID from 1121 through 1123, which gives
    // 0, 1, 0 in ID order.
    CheckRadioButton(dialog, 1121, 1123, 1122);
    EXPECT_EQ((std::array{IsDlgButtonChecked(dialog, 1121), IsDlgButtonChecked(dialog, 1122),
                          IsDlgButtonChecked(dialog, 1123)}),
              (std::array<UINT, 3>{0, 1, 0}));
}

TEST_F(DialogTest, GroupBoxesAndStaticTextsLetTheMouseThroughToWhatLiesBelow) {
    const HWND dialog = Open(RolloutId + 3);
    PumpMessages();
    Entries().clear();
    // 3, 3 on the check box also lies inside the group box, which was created first and lies over
    // it; the click must still reach the check box.
    InjectClick(GetDlgItem(dialog, 246), {3, 3});
    // The "Width" text also lies inside the group box, so the click must pass through both
    // controls to the dialog.
    InjectClick(GetDlgItem(dialog, 2), {3, 3});
    PumpMessages();
    EXPECT_EQ(IsDlgButtonChecked(dialog, 246), BST_CHECKED) << "the check box under the group box";
    EXPECT_EQ(Only({WM_LBUTTONDOWN}), (Sequence{E("dialog", WM_LBUTTONDOWN)})) << "the dialog under the text";
}

TEST_F(DialogTest, ACheckBoxTogglesOnAClickThatEndsOverIt) {
    const HWND dialog = Open(RolloutId);
    const HWND split = GetDlgItem(dialog, 1124);
    PumpMessages();
    InjectClick(split, {2, 2});
    PumpMessages();
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1124), BST_CHECKED);
    // Pressed over the box, released away from it: no click.
    InjectMouseButton(split, {2, 2}, WM_LBUTTONDOWN);
    InjectMouseButton(split, {200, 2}, WM_LBUTTONUP);
    // Injected input is delivered by PumpMessages, so clearing the log here still catches any
    // WM_COMMAND the press and release would cause.
    Entries().clear();
    PumpMessages();
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1124), BST_CHECKED);
    EXPECT_TRUE(Only({WM_COMMAND}).empty());
    // BM_CLICK acts as a full click: it toggles the box back and sends one BN_CLICKED.
    SendMessageW(split, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1124), BST_UNCHECKED);
    EXPECT_EQ(Only({WM_COMMAND}).size(), 1u);
}

TEST_F(DialogTest, ItemTextsGoBothWays) {
    const HWND dialog = Open(RolloutId);
    // The 8-bit calls read UTF-8, so the two bytes \xC2\xB0 become one degree sign, and "Version:
    // 1.34 °" is 15 characters.
    EXPECT_TRUE(SetDlgItemTextA(dialog, 2983, "Version: 1.34 \xC2\xB0"));
    wchar_t text[32];
    EXPECT_EQ(GetDlgItemTextW(dialog, 2983, text, 32), 15u);
    EXPECT_EQ(std::wstring(text), L"Version: 1.34 \u00B0");
    // No item has ID 4444, so setting its text fails.
    EXPECT_FALSE(SetDlgItemTextW(dialog, 4444, L"x"));
    // -42 passes through UINT; with bSigned TRUE it is written as "-42" and read back signed.
    SetDlgItemInt(dialog, 2983, static_cast<UINT>(-42), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 2983, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    GetDlgItemInt(dialog, 2983, &ok, FALSE);
    EXPECT_FALSE(ok) << "no sign without bSigned";
}

TEST_F(DialogTest, ADropDownListSelectsByMessageAndByTheUsersChoice) {
    const HWND dialog = Open(RolloutId);
    const HWND combo = GetDlgItem(dialog, 1019);
    for (const wchar_t* text : {L"Linear", L"Smooth", L"Ease In"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    // A new list has no selection.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    wchar_t text[16];
    // A drop-down list's window text is the selected item's text, 7 characters long here.
    EXPECT_EQ(GetWindowTextW(combo, text, 16), 7);
    EXPECT_EQ(std::wstring(text), L"Ease In");
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 3, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "an index past the end clears the selection";
    // Pending messages run before the log is cleared, so only the clicks' notifications are
    // counted.
    PumpMessages();
    Entries().clear();

    // Open the list, then click its second row.
    InjectClick(combo, {5, 5});
    PumpMessages();
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT field;
    GetWindowRect(combo, &field);
    // The point lies below the field by 1 pixel, past a first row of 15 pixels and 7 pixels into
    // the second row.
    InjectClick(combo, {5, field.bottom - field.top + 1 + 15 + 7});
    PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    std::vector<WORD> codes;
    for (const Entry& e : Only({WM_COMMAND})) codes.push_back(HIWORD(e.wParam));
    // One click that opens the list and one that picks a row give these four notifications in this
    // order.
    EXPECT_EQ(codes, (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // The arrow keys step through the items of the closed list.
    SetFocus(combo);
    Entries().clear();
    // From item 1 the first VK_DOWN selects item 2 and notifies; the second finds no later item.
    InjectKeyPress(VK_DOWN);
    InjectKeyPress(VK_DOWN);
    PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Only({WM_COMMAND}).size(), 1u) << "no change at the last item, no notification";
}

// A sorted list sorts what is added; what is inserted stays where it is put.
TEST_F(DialogTest, ASortedDropDownListSortsAddedItemsOnly) {
    const HWND dialog = Open(RolloutId);
    // The combo box is made directly, not from the template, so that it can carry CBS_SORT.
    const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 80, 60,
                                       dialog, nullptr, nullptr, nullptr);
    // Reads every item back in index order; 16 characters hold the texts used here.
    const auto texts = [combo] {
        std::vector<std::wstring> all;
        wchar_t text[16];
        for (int i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            all.push_back(text);
        }
        return all;
    };
    // Index -1 appends at the end even with CBS_SORT, so the three texts keep their given order,
    // and index 1 puts "Solid" second.
    for (const wchar_t* text : {L"Linear", L"Exponential", L"Gamma"})
        SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(L"Solid")), 1);
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Linear", L"Solid", L"Exponential", L"Gamma"}));
    // After the list is emptied, CB_ADDSTRING places each text by sort order.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* text : {L"Linear", L"Exponential", L"Gamma"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Exponential", L"Gamma", L"Linear"}));
    DestroyWindow(combo);
}

TEST_F(DialogTest, StandardControlsDrawThemselves) {
    const HWND dialog = Open(RolloutId);
    CheckDlgButton(dialog, 1124, BST_CHECKED);
    CheckDlgButton(dialog, 1123, BST_CHECKED);
    SendDlgItemMessageW(dialog, 1019, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Linear"));
    SendDlgItemMessageW(dialog, 1019, CB_SETCURSEL, 0, 0);
    PumpMessages();
    // The parent sits at the screen origin, so the controls' screen rectangles index the composed
    // picture directly.
    const PixelBuffer image = ComposeWindow(parent);
    auto at = [&](int id, int x, int y) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return image.At(r.left + x, r.top + y);
    };
    const int height = [&] {
        RECT r;
        GetClientRect(GetDlgItem(dialog, 1124), &r);
        return r.bottom;
    }();
    // The 13-pixel box is centred vertically in the control: 1124 is 8 units high, 8 * 13 / 8 = 13
    // pixels, so boxTop is 0.
    const int boxTop = (height - 13) / 2;
    EXPECT_EQ(at(1124, 6, boxTop + 1), GetSysColor(COLOR_3DDKSHADOW)) << "the check box's sunken edge";
    EXPECT_EQ(at(1124, 2 + 1, boxTop + 2 + 5), GetSysColor(COLOR_WINDOWTEXT)) << "its tick";
    EXPECT_EQ(at(1122, 3, boxTop + 4), GetSysColor(COLOR_WINDOW)) << "an empty radio button";
    bool anyText = false;
    // Somewhere in the first 40 x 13 pixels of "Version:" one pixel must have the text colour;
    // which glyph pixels they are is not pinned down.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 13; ++y) anyText |= at(2983, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(anyText) << "the static text";
    EXPECT_EQ(at(2983, 50, 12), GetSysColor(COLOR_BTNFACE)) << "on the dialog's face";
    EXPECT_EQ(at(1019, 5, 5), GetSysColor(COLOR_WINDOW)) << "the combo box's field";
    RECT field;
    // The template asks for 78 units of height, but the closed list is sized to its field.
    GetWindowRect(GetDlgItem(dialog, 1019), &field);
    EXPECT_EQ(field.bottom - field.top, 21) << "a drop-down list is as high as its field";
}

}  // namespace
