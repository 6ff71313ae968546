/*
 * Checks that a parameter block description with automatic UI builds two rollouts from in-memory
 * dialog templates and keeps their controls and the block in step in both directions: spinners,
 * edit fields, a check box, a radio pair and a pick button. SetUp creates the block as the owner's
 * reference 0 before BeginEditParams opens the maps, since the maps read their values from it. The
 * Listener is map 0's user procedure and records what it hears and when. TearDown releases the
 * spinner interface, closes the rollouts and then drops the owner's references.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>
#include "class_desc.h"
#include "custom_controls.h"
#include "host_interface.h"
#include "tri_object.h"
#include "ui_module.h"
#include "viewport_input.h"

namespace {

// These IDs, 0 to 5, are what the block description and every Get/SetValue call use.
enum : ParamID { pSize, pCount, pFlag, pMode, pNode, pOther };
// Each control ID appears once in a dialog template and once in a parameter's controlIds; an edit
// field and its spinner always go as a pair.
constexpr int kSizeEdit = 2001, kSizeSpin = 2002, kCountEdit = 2003, kCountSpin = 2004, kFlag = 2005,
              kModeA = 2006, kModeB = 2007, kPick = 2008, kOtherEdit = 2011, kOtherSpin = 2012;

// Dialog 200 holds map 0's controls; the arguments after the style are position and size. WS_GROUP
// on A opens the radio group that B joins.
const std::array<DialogItemResource, 8> kMainItems = {
    Item(L"CustEdit", L"", kSizeEdit, 0, 5, 5, 40, 11),
    Item(L"SpinnerControl", L"", kSizeSpin, 0, 46, 5, 8, 11),
    Item(L"CustEdit", L"", kCountEdit, 0, 5, 20, 40, 11),
    Item(L"SpinnerControl", L"", kCountSpin, 0, 46, 20, 8, 11),
    Item(L"BUTTON", L"Flag", kFlag, BS_AUTOCHECKBOX, 5, 35, 40, 10),
    Item(L"BUTTON", L"A", kModeA, BS_AUTORADIOBUTTON | WS_GROUP, 5, 50, 20, 10),
    Item(L"BUTTON", L"B", kModeB, BS_AUTORADIOBUTTON, 30, 50, 20, 10),
    Item(L"CustButton", L"Pick", kPick, 0, 5, 65, 60, 12),
};
const std::array<DialogItemResource, 2> kOtherItems = {
    Item(L"CustEdit", L"", kOtherEdit, 0, 5, 5, 40, 11),
    Item(L"SpinnerControl", L"", kOtherSpin, 0, 46, 5, 8, 11),
};
// Title IDs 10 and 11 are those the two maps name; the last field is the text length in
// characters, 4 for "Main" and 5 for "Other".
const std::array<ResourceString, 2> kTitles = {ResourceString{10, L"Main", 4}, ResourceString{11, L"Other", 5}};

// An object holding its block as reference 0.
class Owner : public ReferenceTarget {
public:
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    // The cast holds because the block created in SetUp is the only target ever placed in this
    // slot.
    void SetReference(int, RefTargetHandle t) override { block = static_cast<IParamBlock2*>(t); }
    IParamBlock2* block = nullptr;
};

class Desc : public ClassDesc2 {
public:
    explicit Desc(HINSTANCE module) : module(module) {}
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new Owner(); }
    const MCHAR* ClassName() override { return _M("Owner"); }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(7, 7); }
    const MCHAR* Category() override { return _M(""); }
    // Returning the UiModule's handle is what lets the maps find dialogs 200 and 201 and the title
    // strings.
    HINSTANCE HInstance() override { return module; }

private:
    HINSTANCE module;
};

// A user procedure that notes each message it hears and the size value the block holds by then.
class Listener : public ParamMap2UserDlgProc {
public:
    // Only three message kinds are recorded, each with the size the block holds at that moment;
    // lastMap is updated on every message. The value recorded with CC_SPINNER_CHANGE shows whether
    // the map wrote the block before calling this procedure.
    INT_PTR DlgProc(TimeValue, IParamMap2* map, HWND, UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_INITDIALOG || msg == CC_SPINNER_CHANGE || msg == WM_DESTROY)
            heard.push_back({msg, map->GetParamBlock()->GetFloat(pSize)});
        lastMap = map;
        return FALSE;
    }
    // Counts rather than deletes, because the listener is a fixture member; the tests check the
    // map calls this once when it closes.
    void DeleteThis() override { ++deletions; }

    struct Heard {
        UINT msg;
        float size;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    IParamMap2* lastMap = nullptr;
    int deletions = 0;
};

// Builds a ranged float or int parameter on the given map, shown as an edit field paired with a
// spinner; every such parameter shares the internal name "p".
ParamDef spinnerDef(ParamID id, ParamType2 type, float def, float low, float high, MapID map, EditSpinnerType edit,
                    int editId, int spinId, float scale) {
    return {.id = id, .internalName = _M("p"), .type = type, .def = def, .hasRange = true, .rangeLow = low,
            .rangeHigh = high, .hasUI = true,
            .ui = {.map = map, .control = TYPE_SPINNER, .edit = edit, .controlIds = {editId, spinId}, .scale = scale}};
}

class ParamMaps : public ::testing::Test {
protected:
    // The block must exist before BeginEditParams because the maps fill their controls from it.
    // dialog is map 0's window, where every control but pOther's lives.
    void SetUp() override {
        owner.ReplaceReference(0, CreateParameterBlock2(&blockDesc, &owner));
        desc.BeginEditParams(&host, &owner, 0, nullptr);
        ASSERT_EQ(desc.OpenMaps().size(), 2u);
        dialog = desc.OpenMaps()[0]->GetHWnd();
        spinner = GetISpinner(GetDlgItem(dialog, kSizeSpin));
    }
    // The spinner interface is released before EndEditParams closes the rollouts that hold its
    // control.
    void TearDown() override {
        ReleaseISpinner(spinner);
        desc.EndEditParams(&host, &owner, 0, nullptr);
        owner.DeleteAllRefs();
    }

    IParamBlock2* block() { return owner.block; }
    HWND item(int id) { return GetDlgItem(dialog, id); }
    // The buffer starts zeroed, so an empty field or a failed read gives an empty string; at most
    // 63 characters are read.
    std::wstring text(int id) {
        wchar_t buffer[64] = {};
        GetWindowTextW(item(id), buffer, 64);
        return buffer;
    }
    // A button press followed by a release at (2, 2), inside the control, is what a custom button
    // takes as a click.
    void click(int id) {
        SendMessageW(item(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(item(id), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    // Members are built in declaration order: module must exist before desc takes its handle, and
    // desc and listener before blockDesc, which points at both.
    UiModule module{{Dialog(200, WS_CHILD, 110, 80, kMainItems), Dialog(201, WS_CHILD, 110, 20, kOtherItems)},
                    {kTitles.begin(), kTitles.end()}};
    Desc desc{module.Handle()};
    Listener listener;
    // P_MULTIMAP allows the two maps here. Map 0 uses dialog 200 under title 10 with the listener;
    // map 1 uses dialog 201 under title 11 and has no procedure. Parameters without a .map go to
    // map 0; pOther alone goes to map 1. The radio values pair A with 5 and B with 7, so the
    // default 5 checks A.
    ParamBlockDesc2 blockDesc{
        0, _M("parameters"), 0, &desc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP, 0,
        {{.map = 0, .dialogId = 200, .titleId = 10, .proc = &listener}, {.map = 1, .dialogId = 201, .titleId = 11}},
        {
            spinnerDef(pSize, TYPE_FLOAT, 10, 0, 100, 0, EDITTYPE_UNIVERSE, kSizeEdit, kSizeSpin, 0.5f),
            spinnerDef(pCount, TYPE_INT, 4, 1, 16, 0, EDITTYPE_INT, kCountEdit, kCountSpin, SPIN_AUTOSCALE),
            {.id = pFlag, .internalName = _M("flag"), .type = TYPE_BOOL, .hasUI = true,
             .ui = {.control = TYPE_SINGLECHEKBOX, .controlIds = {kFlag}}},
            {.id = pMode, .internalName = _M("mode"), .type = TYPE_INT, .def = 5, .hasUI = true,
             .ui = {.control = TYPE_RADIO, .controlIds = {kModeA, kModeB}, .radioValues = {5, 7}}},
            {.id = pNode, .internalName = _M("node"), .type = TYPE_INODE, .hasUI = true,
             .ui = {.control = TYPE_PICKNODEBUTTON, .controlIds = {kPick}}},
            spinnerDef(pOther, TYPE_FLOAT, 1, 0, 2, 1, EDITTYPE_FLOAT, kOtherEdit, kOtherSpin, 0.1f),
        }};
    HostInterface host;
    Owner owner;
    HWND dialog = nullptr;
    ISpinnerControl* spinner = nullptr;
};

// Floats show one decimal place and ints none: 10 appears as "10.0", 4 as "4", and pOther's 1 on
// map 1 as "1.0".
TEST_F(ParamMaps, SpinnersShowTheBlockAndWriteIt) {
    EXPECT_EQ(text(kSizeEdit), L"10.0");
    EXPECT_EQ(text(kCountEdit), L"4");
    EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(desc.OpenMaps()[1]->GetHWnd(), kOtherEdit)), 3);  // "1.0"

    block()->SetValue(pSize, 0, 42.5f);
    EXPECT_EQ(spinner->GetFVal(), 42.5f);
    EXPECT_EQ(text(kSizeEdit), L"42.5");
    spinner->SetValue(3.0f, FALSE);  // shown, not written
    EXPECT_EQ(block()->GetFloat(pSize), 42.5f);
    // InvalidateUI(pCount) refreshes only the count controls, so the size spinner keeps the 3.0
    // shown above; InvalidateUI() with no argument refreshes every control and brings back 42.5.
    blockDesc.InvalidateUI(pCount);
    EXPECT_EQ(spinner->GetFVal(), 3.0f);
    blockDesc.InvalidateUI();
    EXPECT_EQ(spinner->GetFVal(), 42.5f);

    SetWindowTextW(item(kSizeEdit), L"120");
    SendMessageW(item(kSizeEdit), WM_CHAR, L'\r', 0);
    EXPECT_EQ(block()->GetFloat(pSize), 100.0f);  // the range bounds what the user types

    // The drag moves the pointer 3 pixels up, from y 30 to 27, and the count goes from 4 to 7.
    SendMessageW(item(kCountSpin), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 30));
    SendMessageW(item(kCountSpin), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 27));
    EXPECT_EQ(block()->GetInt(pCount), 7);  // written while the drag goes on
    SendMessageW(item(kCountSpin), WM_LBUTTONUP, 0, MAKELPARAM(2, 27));
}

TEST_F(ParamMaps, CheckBoxAndRadioButtonsWriteTheirValues) {
    // A starts checked because pMode's default 5 is A's radio value.
    EXPECT_EQ(IsDlgButtonChecked(dialog, kModeA), BST_CHECKED);
    SendMessageW(item(kFlag), BM_CLICK, 0, 0);
    EXPECT_EQ(block()->GetInt(pFlag), 1);
    block()->SetValue(pFlag, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kFlag), BST_UNCHECKED);

    SendMessageW(item(kModeB), BM_CLICK, 0, 0);
    EXPECT_EQ(block()->GetInt(pMode), 7);
    block()->SetValue(pMode, 0, 5);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kModeA), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kModeB), BST_UNCHECKED);
}

TEST_F(ParamMaps, UserProcedureHearsEveryMessageAfterTheMap) {
    // A press and release in the top half of the size spinner raise the value by one step of 0.5:
    // 10 becomes 10.5. The listener records 10.5 with CC_SPINNER_CHANGE, so the map had already
    // written the block when the procedure was called.
    SendMessageW(item(kSizeSpin), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 1));
    SendMessageW(item(kSizeSpin), WM_LBUTTONUP, 0, MAKELPARAM(2, 1));
    IParamMap2* map = desc.OpenMaps()[0];
    EXPECT_EQ(map->GetUserDlgProc(), &listener);
    EXPECT_EQ(listener.lastMap, map);
    EXPECT_EQ(desc.OpenMaps()[1]->GetUserDlgProc(), nullptr);
    // Closing the rollouts sends WM_DESTROY, calls DeleteThis once, empties the panel and clears
    // the description's map list.
    desc.EndEditParams(&host, &owner, 0, nullptr);
    EXPECT_EQ(listener.heard, (std::vector<Listener::Heard>{
                                  {WM_INITDIALOG, 10.0f}, {CC_SPINNER_CHANGE, 10.5f}, {WM_DESTROY, 10.5f}}));
    EXPECT_EQ(listener.deletions, 1);
    EXPECT_TRUE(host.Panel().Rollups().empty());
    EXPECT_TRUE(blockDesc.maps.empty());
}

TEST_F(ParamMaps, RolloutsStandUnderTheirTitlesInOrder) {
    // rollups is a reference, so it shows the panel's list as it changes after the deletion below.
    const auto& rollups = host.Panel().Rollups();
    ASSERT_EQ(rollups.size(), 2u);
    EXPECT_EQ(rollups[0].title, L"Main");
    EXPECT_EQ(rollups[1].title, L"Other");
    RECT first, second;
    GetWindowRect(rollups[0].dialog, &first);
    GetWindowRect(rollups[1].dialog, &second);
    // TitleRect is in the panel's client coordinates; it is turned into screen coordinates to
    // compare with the dialogs' window rectangles.
    const RECT secondTitle = host.Panel().TitleRect(1);
    POINT titleTop{secondTitle.left, secondTitle.top};
    ClientToScreen(host.Panel().Window(), &titleTop);
    EXPECT_GE(titleTop.y, first.bottom);
    EXPECT_GE(second.top, titleTop.y + (secondTitle.bottom - secondTitle.top));

    // Closing the first rollout moves the second up into its place.
    const RECT firstTitle = host.Panel().TitleRect(0);
    host.DeleteRollupPage(rollups[0].dialog);
    ASSERT_EQ(rollups.size(), 1u);
    EXPECT_EQ(host.Panel().TitleRect(0).top, firstTitle.top);
    GetWindowRect(rollups[0].dialog, &second);
    EXPECT_EQ(second.top, first.top);
}

TEST_F(ParamMaps, PickButtonPicksOneNodeIntoTheBlock) {
    // Corners (0,0,0), (4,0,0) and (4,4,1), with every edge visible; the click at (2, 0) lands on
    // the edge between the first two.
    auto* tri = new TriObject();
    tri->mesh.setNumVerts(3);
    tri->mesh.setVert(0, 0, 0, 0);
    tri->mesh.setVert(1, 4, 0, 0);
    tri->mesh.setVert(2, 4, 4, 1);
    tri->mesh.setNumFaces(1);
    tri->mesh.faces[0].setVerts(0, 1, 2);
    tri->mesh.faces[0].setEdgeVisFlags(1, 1, 1);
    INode* node = host.CreateObjectNode(tri);
    node->SetName(_M("rock"));
    ICustButton* button = GetICustButton(item(kPick));
    // Pressing the pick button starts a pick mode and leaves the button checked until a node is
    // picked.
    click(kPick);
    EXPECT_NE(host.GetCurPickMode(), nullptr);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_TRUE(ClickViewportAt(host, {2.0f, 0.0f}));  // on its bottom edge
    EXPECT_EQ(block()->GetINode(pNode), node);
    EXPECT_EQ(host.GetCurPickMode(), nullptr);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(text(kPick), L"rock");

    // A second pick is started only so that EndEditParams has one to end.
    click(kPick);
    desc.EndEditParams(&host, &owner, 0, nullptr);  // closing the rollouts ends the pick
    EXPECT_EQ(host.GetCurPickMode(), nullptr);
    ReleaseICustButton(button);
}

}  // namespace
