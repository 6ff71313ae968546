// The terrain's list rollouts opened in the host's command panel as when the object is selected,
// and driven through the user's clicks, drags, typing and viewport picks.
#include <memory>

#include "custom_controls.h"
#include "host_window_classes.h"
#include "list_view_fixture.h"
#include "plugin/resource.h"
#include "viewport_input.h"

namespace {

using namespace list_view_fixture;

// Tests that drive the terrain's list rollouts (Splines, Platforms, Insert, UVWMap) the way a user
// would, with injected clicks, drags, keystrokes and viewport picks, and then read the results
// back from the parameter block. The fixture opens the rollouts in SetUp and closes them in
// TearDown. Reopen rebuilds the rollouts, so values written straight into the block become
// visible. Every helper that injects input then pumps messages, so the rollout's handlers have run
// before a test asserts. Tests usually fill the block, then Reopen, then select rows, and only
// then act. Spinner holds an ISpinnerControl in a unique_ptr that calls ReleaseISpinner when it
// goes out of scope or is reassigned.
struct SpinnerRelease {
    void operator()(ISpinnerControl* s) const { ReleaseISpinner(s); }
};
using Spinner = std::unique_ptr<ISpinnerControl, SpinnerRelease>;

// Each test starts with the terrain's edit parameters open, so every rollout already exists in the
// host's command panel.
class ListRollouts : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        // The host's window classes must be registered before BeginEditParams creates the rollout
        // dialogs and their custom controls.
        RegisterHostWindowClasses();
        land->BeginEditParams(&TheHost(), 0, nullptr);
        // Lets the new dialogs handle their initialisation messages before the first test step.
        PumpMessages();
    }
    void TearDown() override {
        // Closes the rollouts before the base fixture tears down, which is SetUp in reverse order.
        land->EndEditParams(&TheHost(), 0, nullptr);
        PumpMessages();
        ListViewTest::TearDown();
    }

    // The rollouts show the lists as they stand when they open.
    void Reopen() {
        // EndEditParams must come first: Begin alone would not rebuild rollouts that are already
        // open. Any HWND or Spinner taken before this call belongs to the old dialogs, so re-fetch
        // them afterwards.
        land->EndEditParams(&TheHost(), 0, nullptr);
        land->BeginEditParams(&TheHost(), 0, nullptr);
        PumpMessages();
    }
    // The UVWMap rollout opened on one strip along y = 50, selected.
    HWND UVWMapWithOneStrip(float width, float zone, float angle = 0.0f) {
        // The 3 is the map channel that the Update test later expects the mesh to support.
        AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 3, width, zone, angle);
        Reopen();
        HWND uvw = Rollout(L"UVWMap");
        // Selects the strip, so the UVWMap spinners show its values and write to it.
        ClickRow(uvw, 0, 15);
        return uvw;
    }
    static HWND Rollout(const wchar_t* title) {
        const HWND dialog = TerrainScene::Rollout(title);
        // The failure is non-fatal and the null handle is still returned, so the test carries on
        // and later calls fail on their own.
        if (!dialog) ADD_FAILURE() << "no rollout";
        return dialog;
    }
    static void ClickItem(HWND dialog, int id, WPARAM keys = 0) {
        // A point 3 pixels in from the control's corner lands on the control itself.
        InjectClick(GetDlgItem(dialog, id), {3, 3}, keys);
        PumpMessages();
    }
    // A click on row r of the rollout's list, rows h pixels high.
    static void ClickRow(HWND dialog, int r, int h, WPARAM keys = 0) {
        // The y coordinate is the middle of row r: with h = 15 and r = 1 it is 2 + 15 + 7 = 24;
        // with h = 30 and r = 0 it is 2 + 0 + 15 = 17.
        InjectClick(GetDlgItem(dialog, IDC_LIST), {20, 2 + h * r + h / 2}, keys);
        PumpMessages();
    }
    // Returns an owning handle. When a Spinner variable is reassigned, the control it held before
    // is released.
    static Spinner SpinnerOf(HWND dialog, int id) { return Spinner(GetISpinner(GetDlgItem(dialog, id))); }
    void ListInserts(std::initializer_list<int> types) {
        int i = 0;
        for (int type : types) {
            // Entry i gets a new shape and the kind given at position i. Test 345 shows that 0 is
            // Keep, 1 is Set ID and 2 is Hole.
            block->SetValue(pb_insert_node, 0, AddNamedShape(_M("i"), 0), i);
            block->SetValue(pb_insert_type, 0, type, i++);
        }
        Reopen();
    }
    // Typed into the edit field in place of its text, then Enter.
    static void TypeAndEnter(HWND dialog, int id, const wchar_t* text) {
        HWND edit = GetDlgItem(dialog, id);
        SetFocus(edit);
        // Clearing the text first means the typed characters replace the old value instead of
        // adding to it.
        SetWindowTextW(edit, L"");
        // The ASSERT leaves only this helper, so callers keep running even when the text could not
        // be injected.
        ASSERT_TRUE(InjectText(text));
        // The rollouts write a typed value only on Enter, as SpinnersWriteOnlyOnReleaseAndEnter
        // shows.
        InjectKeyPress(VK_RETURN);
        PumpMessages();
    }
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
};

TEST_F(ListRollouts, InsertShowsTheKindOfTheSelectionAndWritesItToEveryEntry) {
    HWND insert = Rollout(L"Insert");
    Spinner id = SpinnerOf(insert, IDC_INSERT_ID_SPIN);
    // With nothing selected, no kind button is checked and the ID spinner is both disabled and
    // indeterminate.
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_SET_ID) || Checked(insert, IDC_HOLE));
    EXPECT_FALSE(id->IsEnabled());
    EXPECT_TRUE(id->IsIndeterminate());
    EXPECT_FALSE(Checked(insert, IDC_SPLIT));

    // Entry 0 is Set ID and entry 1 is Keep.
    ListInserts({1, 0});
    // Reopen replaced the dialog, so both the handle and the spinner must be fetched again.
    insert = Rollout(L"Insert");
    id = SpinnerOf(insert, IDC_INSERT_ID_SPIN);
    // This is written after Reopen, so the rollout only sees it when a selection loads the
    // entries: entry 0 has split 0 and entry 1 has split 1.
    block->SetValue(pb_insert_split, 0, 1, 1);
    ClickRow(insert, 0, 15);
    EXPECT_TRUE(Checked(insert, IDC_SET_ID));
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_HOLE));
    EXPECT_TRUE(id->IsEnabled());
    EXPECT_FALSE(id->IsIndeterminate());
    // 2 is the lowest ID the rollout allows (see the Base ID check at the end of the next test).
    EXPECT_EQ(id->GetIVal(), 2);

    // Shift extends the selection to both entries. Their kinds differ, so no kind button stays
    // checked.
    ClickRow(insert, 1, 15, MK_SHIFT);
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_SET_ID) || Checked(insert, IDC_HOLE));
    EXPECT_FALSE(id->IsEnabled());
    EXPECT_FALSE(Checked(insert, IDC_SPLIT)) << "splits differ: the box keeps its state";
    // One click writes Hole to every selected entry, and Hole leaves the ID spinner disabled.
    ClickItem(insert, IDC_HOLE);
    EXPECT_EQ(block->GetInt(pb_insert_type, 0, 0), 2);
    EXPECT_EQ(block->GetInt(pb_insert_type, 0, 1), 2);
    EXPECT_FALSE(id->IsEnabled());
    // Entry 0 had split 0 and entry 1 had split 1. After the click both are 1.
    ClickItem(insert, IDC_SPLIT);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 0), 1);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 1), 1);
}

TEST_F(ListRollouts, SpinnersWriteOnlyOnReleaseAndEnter) {
    block->SetValue(pb_platform_node, 0, AddMesh(_M("p"), 0), 0);
    block->SetValue(pb_platform_node, 0, AddMesh(_M("q"), 0), 1);
    // Only entry 0 gets ID 5, so the two platforms differ in at least one value.
    block->SetValue(pb_platform_id, 0, 5, 0);
    Reopen();
    HWND platforms = Rollout(L"Platforms");
    Spinner slope = SpinnerOf(platforms, IDC_SLOPE_UP_SPIN);
    EXPECT_TRUE(slope->IsIndeterminate()) << "nothing selected";
    // Platform rows are 30 pixels high, twice the height of the rows in the other lists.
    ClickRow(platforms, 0, 30);
    EXPECT_FALSE(slope->IsIndeterminate());
    EXPECT_EQ(slope->GetFVal(), 45.0f);

    HWND spin = GetDlgItem(platforms, IDC_SLOPE_UP_SPIN);
    // The press is at y = 10 and the move goes up to y = -20. This upward drag raises the value,
    // and only the spinner changes while the button is held.
    InjectMouseButton(spin, {2, 10}, WM_LBUTTONDOWN);
    InjectMouseMove(spin, {2, -20}, MK_LBUTTON);
    PumpMessages();
    EXPECT_GT(slope->GetFVal(), 45.0f);
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 0), 45.0f) << "dragging writes nothing";
    InjectMouseButton(spin, {2, -20}, WM_LBUTTONUP);
    PumpMessages();
    // The release commits the value the spinner shows, and only to the selected entry 0.
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 0), slope->GetFVal());
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 1), 45.0f) << "only the selected entry";

    HWND edit = GetDlgItem(platforms, IDC_SLOPE_UP_EDIT);
    SetFocus(edit);
    SetWindowTextW(edit, L"");
    ASSERT_TRUE(InjectText(L"60"));
    PumpMessages();
    EXPECT_NE(block->GetFloat(pb_slope_up, 0, 0), 60.0f) << "typing writes nothing";
    InjectKeyPress(VK_RETURN);
    PumpMessages();
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 0), 60.0f);

    TypeAndEnter(platforms, IDC_BASE_ID_EDIT, L"1");
    // The 1 typed is clamped to 2, the lowest ID the rollout accepts.
    EXPECT_EQ(block->GetInt(pb_platform_id, 0, 0), 2) << "IDs start at 2 in the rollout";
}

TEST_F(ListRollouts, AddPicksNodesOfItsKindUntilARightClick) {
    INode* mesh = AddMesh(_M("mesh"), 0);
    INode* shape = AddNamedShape(_M("shape"), 0);
    HWND platforms = Rollout(L"Platforms");
    HWND list = GetDlgItem(platforms, IDC_LIST);
    ClickItem(platforms, IDC_ADD);
    // Add starts a pick mode on the host and disables the list while it runs.
    ASSERT_NE(TheHost().GetCurPickMode(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(list));
    EXPECT_FALSE(PickNodeByName(TheHost(), shape)) << "a shape is no platform";
    EXPECT_TRUE(PickNodeByName(TheHost(), mesh));
    // The second pick of the same mesh is still accepted, but it adds no second entry.
    EXPECT_TRUE(PickNodeByName(TheHost(), mesh));
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 0), mesh);
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 1), nullptr) << "picked twice, listed once";
    EXPECT_NE(TheHost().GetCurPickMode(), nullptr) << "the mode stays on after a pick";
    // A right click in a viewport ends the pick mode and enables the list again.
    RightClickViewport(TheHost());
    EXPECT_EQ(TheHost().GetCurPickMode(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(list));

    HWND splines = Rollout(L"Splines");
    // The Splines Add uses a filter of its own: it takes shapes and rejects meshes.
    ClickItem(splines, IDC_ADD);
    EXPECT_FALSE(PickNodeByName(TheHost(), mesh)) << "a mesh is no spline";
    EXPECT_TRUE(PickNodeByName(TheHost(), shape));
    EXPECT_EQ(block->GetINode(pb_spline_node, 0, 0), shape);
}

TEST_F(ListRollouts, StripWidthsRedrawTheOutlinesAndUpdateLaysTheMapping) {
    HWND uvw = UVWMapWithOneStrip(10.0f, 10.0f);
    Spinner angle = SpinnerOf(uvw, IDC_UVW_ANGLE_SPIN);
    EXPECT_EQ(angle->GetFVal(), 0.0f);

    TypeAndEnter(uvw, IDC_UVW_ANGLE_EDIT, L"30");
    EXPECT_EQ(block->GetFloat(pb_uvw_angle, 0, 0), 30.0f);
    // Outlines stay empty after an angle change.
    EXPECT_EQ(land->Outlines().numLines, 0) << "the angle leaves the outlines alone";

    TypeAndEnter(uvw, IDC_UVW_WIDTH_EDIT, L"20");
    EXPECT_EQ(block->GetFloat(pb_uvw_width, 0, 0), 20.0f);
    EXPECT_GT(land->Outlines().numLines, 0) << "a width redraws them at once";

    // A single triangle gives Update a face to map, so the test can see both the channel and the
    // face count.
    Mesh& m = land->TerrainMesh();
    m.setNumVerts(3);
    m.setVert(0, Point3(0, 0, 0));
    m.setVert(1, Point3(100, 0, 0));
    m.setVert(2, Point3(0, 100, 0));
    m.setNumFaces(1);
    m.faces[0].setVerts(0, 1, 2);
    ClickItem(uvw, IDC_UPDATE);
    EXPECT_TRUE(m.mapSupport(3)) << "the strip's channel";
    EXPECT_EQ(m.getNumFaces(), 1) << "no new surface";
}

// Every value spinner of the list rollouts: it shows its own parameter of the selected entry,
// and a typed value goes through the rollout's limits into that parameter alone.
TEST_F(ListRollouts, EachSpinnerShowsAndWritesItsOwnParameterWithinItsLimits) {
    // Each row gives one spinner, the value it should show for entry 0, and two typed strings with
    // the values they clamp to. For example, the angle clamps "-5" to 0 and "400" to 360, the IDs
    // clamp "300" to 256, and the widths clamp "0" to 0.001.
    const struct {
        const wchar_t* rollout;
        ParamID nodes;
        int edit, spin;
        ParamID param;
        float shown;
        const wchar_t* low;
        float lowest;
        const wchar_t* high;
        float highest;
    } spinners[] = {
        {L"Platforms", pb_platform_node, IDC_SLOPE_UP_EDIT, IDC_SLOPE_UP_SPIN, pb_slope_up, 31, L"1", 5, L"90", 85},
        {L"Platforms", pb_platform_node, IDC_SLOPE_DOWN_EDIT, IDC_SLOPE_DOWN_SPIN, pb_slope_down, 32, L"1", 5, L"90", 85},
        {L"Platforms", pb_platform_node, IDC_BASE_ID_EDIT, IDC_BASE_ID_SPIN, pb_platform_id, 33, L"1", 2, L"300", 256},
        {L"Platforms", pb_platform_node, IDC_SLOPEUP_ID_EDIT, IDC_SLOPEUP_ID_SPIN, pb_slopeup_id, 34, L"1", 2, L"300", 256},
        {L"Platforms", pb_platform_node, IDC_SLOPEDOWN_ID_EDIT, IDC_SLOPEDOWN_ID_SPIN, pb_slopedown_id, 35, L"1", 2, L"300", 256},
        {L"Insert", pb_insert_node, IDC_INSERT_ID_EDIT, IDC_INSERT_ID_SPIN, pb_insert_id, 36, L"1", 2, L"300", 256},
        {L"UVWMap", pb_uvw_node, IDC_MAP_CH_EDIT, IDC_MAP_CH_SPIN, pb_map_ch, 37, L"1", 2, L"150", 99},
        {L"UVWMap", pb_uvw_node, IDC_UVW_WIDTH_EDIT, IDC_UVW_WIDTH_SPIN, pb_uvw_width, 38, L"0", 0.001f, L"20000000", 1e7f},
        {L"UVWMap", pb_uvw_node, IDC_UVW_ZONE_EDIT, IDC_UVW_ZONE_SPIN, pb_uvw_zone, 39, L"0", 0.001f, L"20000000", 1e7f},
        {L"UVWMap", pb_uvw_node, IDC_UVW_ANGLE_EDIT, IDC_UVW_ANGLE_SPIN, pb_uvw_angle, 40, L"-5", 0, L"400", 360},
    };
    // These are the same parameters as in the table, in the same order. A new table row needs its
    // parameter added here too, or the check that nothing else changed will miss it.
    const ParamID values[] = {pb_slope_up,  pb_slope_down, pb_platform_id, pb_slopeup_id, pb_slopedown_id, pb_insert_id,
                              pb_map_ch,    pb_uvw_width,  pb_uvw_zone,    pb_uvw_angle};
    // Float and int parameters are read and written through different calls, so the type decides
    // which is used.
    auto isFloat = [&](ParamID p) { return block->GetParameterType(p) == TYPE_FLOAT_TAB; };
    auto read = [&](ParamID p, int entry) {
        return isFloat(p) ? block->GetFloat(p, 0, entry) : static_cast<float>(block->GetInt(p, 0, entry));
    };
    // Two entries per list: entry 0 is selected and edited, and entry 1 must stay unchanged.
    for (ParamID nodes : {pb_platform_node, pb_insert_node, pb_uvw_node}) {
        block->SetValue(nodes, 0, AddNamedShape(_M("a"), 0), 0);
        block->SetValue(nodes, 0, AddNamedShape(_M("b"), 0), 1);
    }
    // Entry 0 becomes Set ID so that the Insert ID spinner is enabled and accepts typing.
    block->SetValue(pb_insert_type, 0, insert_set_id, 0);
    for (const auto& s : spinners) {
        if (isFloat(s.param)) block->SetValue(s.param, 0, s.shown, 0);
        else block->SetValue(s.param, 0, static_cast<int>(s.shown), 0);
    }
    Reopen();
    // Only the Platforms title starts with 'P', so only that list gets 30-pixel rows.
    for (const wchar_t* title : {L"Platforms", L"Insert", L"UVWMap"}) ClickRow(Rollout(title), 0, title[0] == L'P' ? 30 : 15);

    for (const auto& s : spinners) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(s.rollout)) + " spinner " + std::to_string(s.spin));
        HWND dialog = Rollout(s.rollout);
        Spinner spinner = SpinnerOf(dialog, s.spin);
        EXPECT_EQ(spinner->GetFVal(), s.shown);
        for (auto [typed, want] : {std::pair{s.low, s.lowest}, std::pair{s.high, s.highest}}) {
            std::vector<float> before;
            // Entry 0's values are recorded before each typed value, so the test can show that
            // only s.param changed.
            for (ParamID p : values) before.push_back(read(p, 0));
            const float unselected = read(s.param, 1);
            TypeAndEnter(dialog, s.edit, typed);
            EXPECT_FLOAT_EQ(read(s.param, 0), want) << "typed " << testing::PrintToString(std::wstring(typed));
            for (size_t k = 0; k < std::size(values); ++k) {
                if (values[k] == s.param) continue;
                EXPECT_EQ(read(values[k], 0), before[k]) << "parameter " << values[k];
            }
            EXPECT_EQ(read(s.param, 1), unselected);
        }
    }
}

// The strip widths scale their steps with the value and come back to 1 on a right click; the
// angle keeps its fixed step and returns to 0.
TEST_F(ListRollouts, StripWidthSpinnersScaleThemselvesAndResetToOne) {
    // Width, zone and angle all start at 20, so one step up shows each spinner's step size.
    HWND uvw = UVWMapWithOneStrip(20.0f, 20.0f, 20.0f);
    const struct {
        int spin;
        ParamID param;
        float stepped, reset;
    } cases[] = {
        {IDC_UVW_WIDTH_SPIN, pb_uvw_width, 20.2f, 1.0f},
        {IDC_UVW_ZONE_SPIN, pb_uvw_zone, 20.2f, 1.0f},
        {IDC_UVW_ANGLE_SPIN, pb_uvw_angle, 20.1f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin);
        HWND spin = GetDlgItem(uvw, c.spin);
        // A click near the top of the spinner (y = 1) steps the value up once.
        InjectClick(spin, {2, 1});
        PumpMessages();
        EXPECT_FLOAT_EQ(block->GetFloat(c.param, 0, 0), c.stepped) << "one step up";
        InjectRightClick(spin, {2, 1});
        PumpMessages();
        EXPECT_FLOAT_EQ(block->GetFloat(c.param, 0, 0), c.reset);
    }
}

TEST_F(ListRollouts, EveryListOpensWithNothingSelected) {
    const struct {
        const wchar_t* rollout;
        ParamID nodes;
        int rowHeight;
    } lists[] = {{L"Splines", pb_spline_node, 15},
                 {L"Platforms", pb_platform_node, 30},
                 {L"Insert", pb_insert_node, 15},
                 {L"UVWMap", pb_uvw_node, 15}};
    for (const auto& l : lists) block->SetValue(l.nodes, 0, AddNamedShape(_M("n"), 0), 0);
    Reopen();
    // Each list gets one entry, selected at that list's row height.
    for (const auto& l : lists) ClickRow(Rollout(l.rollout), 0, l.rowHeight);
    // Reopening drops every selection, which is what the Remove clicks below rely on.
    Reopen();
    // Remove takes nothing away: the selection of the last opening is gone.
    for (const auto& l : lists) {
        ClickItem(Rollout(l.rollout), IDC_REMOVE);
        EXPECT_NE(block->GetINode(l.nodes, 0, 0), nullptr) << testing::PrintToString(std::wstring(l.rollout));
    }
}

TEST_F(ListRollouts, UpAndDownButtonsMoveTheAnchorEntry) {
    const struct {
        const wchar_t* rollout;
        ParamID nodes;
    } lists[] = {{L"Insert", pb_insert_node}, {L"UVWMap", pb_uvw_node}};
    for (const auto& l : lists) {
        // Three entries per list leave the middle one free to move both up and down.
        for (int i = 0; i < 3; ++i) block->SetValue(l.nodes, 0, AddNamedShape(_M("n"), 0), i);
    }
    Reopen();
    for (const auto& l : lists) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.rollout)));
        HWND dialog = Rollout(l.rollout);
        INode* middle = block->GetINode(l.nodes, 0, 1);
        ClickRow(dialog, 1, 15);
        // The selection follows the moved node, so the next Up and the final Remove act on that
        // same node.
        ClickItem(dialog, IDC_DOWN);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 2), middle) << "DW";
        ClickItem(dialog, IDC_UP);
        ClickItem(dialog, IDC_UP);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), middle) << "UP twice";
        ClickItem(dialog, IDC_REMOVE);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), nullptr) << "Remove";
    }
}

TEST_F(ListRollouts, EachKindButtonWritesItsKindAndSetsTheIdSpinner) {
    // Both entries start as Hole, so the first Set ID click is a real change.
    ListInserts({2, 2});
    HWND insert = Rollout(L"Insert");
    Spinner id = SpinnerOf(insert, IDC_INSERT_ID_SPIN);
    ClickRow(insert, 0, 15);
    // Both entries are selected, so each kind button writes to both of them.
    ClickRow(insert, 1, 15, MK_SHIFT);
    const struct {
        int button;
        int type;
        bool idEnabled;
    } cases[] = {{IDC_SET_ID, 1, true}, {IDC_KEEP, 0, false}, {IDC_HOLE, 2, false}, {IDC_SET_ID, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ClickItem(insert, c.button);
        EXPECT_EQ(block->GetInt(pb_insert_type, 0, 0), c.type);
        EXPECT_EQ(block->GetInt(pb_insert_type, 0, 1), c.type);
        EXPECT_EQ(id->IsEnabled() != 0, c.idEnabled);
        // Selected again, the rollout shows the kind it wrote.
        ClickRow(insert, 0, 15);
        ClickRow(insert, 1, 15, MK_SHIFT);
        for (int button : {IDC_KEEP, IDC_SET_ID, IDC_HOLE}) EXPECT_EQ(Checked(insert, button), button == c.button);
        EXPECT_EQ(id->IsEnabled() != 0, c.idEnabled);
    }
}

TEST_F(ListRollouts, EachAddButtonPicksItsOwnKindIntoItsOwnList) {
    const struct {
        const wchar_t* rollout;
        ParamID nodes;
        bool meshes, shapes;
    } lists[] = {
        {L"Splines", pb_spline_node, false, true},
        {L"Platforms", pb_platform_node, true, false},
        {L"Insert", pb_insert_node, false, true},
        {L"UVWMap", pb_uvw_node, false, true},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.rollout)));
        INode* mesh = AddMesh(_M("mesh"), 0);
        INode* shape = AddNamedShape(_M("shape"), 0);
        HWND dialog = Rollout(l.rollout);
        ClickItem(dialog, IDC_ADD);
        // This button handle is taken by hand and must be released with ReleaseICustButton before
        // the pass ends.
        ICustButton* add = GetICustButton(GetDlgItem(dialog, IDC_ADD));
        EXPECT_TRUE(add->IsChecked()) << "Add shows pressed while the mode runs";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_LIST)));
        EXPECT_EQ(PickNodeByName(TheHost(), mesh), l.meshes);
        EXPECT_EQ(PickNodeByName(TheHost(), shape), l.shapes);
        // Entry 0 holds whichever of the two nodes this list's filter accepted.
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), l.meshes ? mesh : shape);
        RightClickViewport(TheHost());
        EXPECT_FALSE(add->IsChecked());
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_LIST)));
        ReleaseICustButton(add);
        // Remove acts only on selected rows, so row 0 is clicked first at this list's row height.
        ClickRow(dialog, 0, l.meshes ? 30 : 15);
        ClickItem(dialog, IDC_REMOVE);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), nullptr) << "Remove";
        // Both nodes are deleted, so the next pass picks from its own new mesh and shape.
        mesh->Delete();
        shape->Delete();
    }
}

// Hears the terrain's change messages.
class ChangeListener : public ReferenceMaker {
public:
    // Reference 0 is set to the target, so the target's change messages reach NotifyRefChanged.
    explicit ChangeListener(ReferenceTarget* target) { ReplaceReference(0, target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID& part, RefMessage message) override {
        // Only REFMSG_CHANGE is recorded, with its part. All other messages are ignored.
        if (message == REFMSG_CHANGE) parts.push_back(part);
        return REF_SUCCEED;
    }
    int NumRefs() override { return 1; }
    std::vector<PartID> parts;
};

TEST_F(ListRollouts, OnlyStripWidthsRedrawTheOutlinesAndUpdateTellsTheScene) {
    HWND uvw = UVWMapWithOneStrip(10.0f, 10.0f);
    const struct {
        int edit;
        const wchar_t* typed;
        bool redraws;
    } cases[] = {
        {IDC_MAP_CH_EDIT, L"5", false},
        {IDC_UVW_ANGLE_EDIT, L"30", false},
        {IDC_UVW_ZONE_EDIT, L"12", true},
        {IDC_UVW_WIDTH_EDIT, L"20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        // NewShape empties the outlines, so each case starts from 0 lines.
        land->Outlines().NewShape();
        TypeAndEnter(uvw, c.edit, c.typed);
        // A redraw leaves 4 lines for this one strip. Map channel and angle leave the outlines
        // empty.
        EXPECT_EQ(land->Outlines().numLines, c.redraws ? 4 : 0);
    }
    // The listener is attached only after the edits, so it hears nothing but Update.
    ChangeListener listener(land);
    ClickItem(uvw, IDC_UPDATE);
    // Update must send exactly one change message, and its part must be PART_ALL.
    EXPECT_EQ(listener.parts, (std::vector<PartID>{PART_ALL}));
}

}  // namespace
