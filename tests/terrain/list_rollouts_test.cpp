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

struct SpinnerRelease {
    void operator()(ISpinnerControl* s) const { ReleaseISpinner(s); }
};
using Spinner = std::unique_ptr<ISpinnerControl, SpinnerRelease>;

class ListRollouts : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        RegisterHostWindowClasses();
        land->BeginEditParams(&TheHost(), 0, nullptr);
        PumpMessages();
    }
    void TearDown() override {
        land->EndEditParams(&TheHost(), 0, nullptr);
        PumpMessages();
        ListViewTest::TearDown();
    }

    static HWND Rollout(const wchar_t* title) {
        for (const CommandPanel::Rollup& r : TheHost().Panel().Rollups())
            if (r.title == title) return r.dialog;
        ADD_FAILURE() << "no rollout";
        return nullptr;
    }
    static void ClickItem(HWND dialog, int id, WPARAM keys = 0) {
        InjectClick(GetDlgItem(dialog, id), {3, 3}, keys);
        PumpMessages();
    }
    // A click on row r of the rollout's list, rows h pixels high.
    static void ClickRow(HWND dialog, int r, int h, WPARAM keys = 0) {
        InjectClick(GetDlgItem(dialog, IDC_LIST), {20, 2 + h * r + h / 2}, keys);
        PumpMessages();
    }
    static Spinner SpinnerOf(HWND dialog, int id) { return Spinner(GetISpinner(GetDlgItem(dialog, id))); }
    void ListInserts(std::initializer_list<int> types) {
        int i = 0;
        for (int type : types) {
            block->SetValue(pb_insert_node, 0, AddNamedShape(_M("i"), 0), i);
            block->SetValue(pb_insert_type, 0, type, i++);
        }
        // The rollout shows the list as it stands when it opens.
        land->EndEditParams(&TheHost(), 0, nullptr);
        land->BeginEditParams(&TheHost(), 0, nullptr);
        PumpMessages();
    }
    // Typed into the edit field in place of its text, then Enter.
    static void TypeAndEnter(HWND dialog, int id, const wchar_t* text) {
        HWND edit = GetDlgItem(dialog, id);
        SetFocus(edit);
        SetWindowTextW(edit, L"");
        ASSERT_TRUE(InjectText(text));
        InjectKeyPress(VK_RETURN);
        PumpMessages();
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
};

TEST_F(ListRollouts, InsertShowsTheKindOfTheSelectionAndWritesItToEveryEntry) {
    HWND insert = Rollout(L"Insert");
    Spinner id = SpinnerOf(insert, IDC_INSERT_ID_SPIN);
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_SET_ID) || Checked(insert, IDC_HOLE));
    EXPECT_FALSE(id->IsEnabled());
    EXPECT_TRUE(id->IsIndeterminate());
    EXPECT_FALSE(Checked(insert, IDC_SPLIT));

    ListInserts({1, 0});
    insert = Rollout(L"Insert");
    id = SpinnerOf(insert, IDC_INSERT_ID_SPIN);
    block->SetValue(pb_insert_split, 0, 1, 1);
    ClickRow(insert, 0, 15);
    EXPECT_TRUE(Checked(insert, IDC_SET_ID));
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_HOLE));
    EXPECT_TRUE(id->IsEnabled());
    EXPECT_FALSE(id->IsIndeterminate());
    EXPECT_EQ(id->GetIVal(), 2);

    ClickRow(insert, 1, 15, MK_SHIFT);
    EXPECT_FALSE(Checked(insert, IDC_KEEP) || Checked(insert, IDC_SET_ID) || Checked(insert, IDC_HOLE));
    EXPECT_FALSE(id->IsEnabled());
    EXPECT_FALSE(Checked(insert, IDC_SPLIT)) << "splits differ: the box keeps its state";
    ClickItem(insert, IDC_HOLE);
    EXPECT_EQ(block->GetInt(pb_insert_type, 0, 0), 2);
    EXPECT_EQ(block->GetInt(pb_insert_type, 0, 1), 2);
    EXPECT_FALSE(id->IsEnabled());
    ClickItem(insert, IDC_SPLIT);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 0), 1);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 1), 1);
}

TEST_F(ListRollouts, SpinnersWriteOnlyOnReleaseAndEnter) {
    block->SetValue(pb_platform_node, 0, AddMesh(_M("p"), 0), 0);
    block->SetValue(pb_platform_node, 0, AddMesh(_M("q"), 0), 1);
    block->SetValue(pb_platform_id, 0, 5, 0);
    land->EndEditParams(&TheHost(), 0, nullptr);
    land->BeginEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    HWND platforms = Rollout(L"Platforms");
    Spinner slope = SpinnerOf(platforms, IDC_SLOPE_UP_SPIN);
    EXPECT_TRUE(slope->IsIndeterminate()) << "nothing selected";
    ClickRow(platforms, 0, 30);
    EXPECT_FALSE(slope->IsIndeterminate());
    EXPECT_EQ(slope->GetFVal(), 45.0f);

    HWND spin = GetDlgItem(platforms, IDC_SLOPE_UP_SPIN);
    InjectMouseButton(spin, {2, 10}, WM_LBUTTONDOWN);
    InjectMouseMove(spin, {2, -20}, MK_LBUTTON);
    PumpMessages();
    EXPECT_GT(slope->GetFVal(), 45.0f);
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 0), 45.0f) << "dragging writes nothing";
    InjectMouseButton(spin, {2, -20}, WM_LBUTTONUP);
    PumpMessages();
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
    EXPECT_EQ(block->GetInt(pb_platform_id, 0, 0), 2) << "IDs start at 2 in the rollout";
}

TEST_F(ListRollouts, AddPicksNodesOfItsKindUntilARightClick) {
    INode* mesh = AddMesh(_M("mesh"), 0);
    INode* shape = AddNamedShape(_M("shape"), 0);
    HWND platforms = Rollout(L"Platforms");
    HWND list = GetDlgItem(platforms, IDC_LIST);
    ClickItem(platforms, IDC_ADD);
    ASSERT_NE(TheHost().GetCurPickMode(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(list));
    EXPECT_FALSE(PickNodeByName(TheHost(), shape)) << "a shape is no platform";
    EXPECT_TRUE(PickNodeByName(TheHost(), mesh));
    EXPECT_TRUE(PickNodeByName(TheHost(), mesh));
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 0), mesh);
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 1), nullptr) << "picked twice, listed once";
    EXPECT_NE(TheHost().GetCurPickMode(), nullptr) << "the mode stays on after a pick";
    RightClickViewport(TheHost());
    EXPECT_EQ(TheHost().GetCurPickMode(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(list));

    HWND splines = Rollout(L"Splines");
    ClickItem(splines, IDC_ADD);
    EXPECT_FALSE(PickNodeByName(TheHost(), mesh)) << "a mesh is no spline";
    EXPECT_TRUE(PickNodeByName(TheHost(), shape));
    EXPECT_EQ(block->GetINode(pb_spline_node, 0, 0), shape);
}

TEST_F(ListRollouts, StripWidthsRedrawTheOutlinesAndUpdateLaysTheMapping) {
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 3, 10.0f, 10.0f);
    land->EndEditParams(&TheHost(), 0, nullptr);
    land->BeginEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    HWND uvw = Rollout(L"UVWMap");
    ClickRow(uvw, 0, 15);
    Spinner angle = SpinnerOf(uvw, IDC_UVW_ANGLE_SPIN);
    EXPECT_EQ(angle->GetFVal(), 0.0f);

    TypeAndEnter(uvw, IDC_UVW_ANGLE_EDIT, L"30");
    EXPECT_EQ(block->GetFloat(pb_uvw_angle, 0, 0), 30.0f);
    EXPECT_EQ(land->Outlines().numLines, 0) << "the angle leaves the outlines alone";

    TypeAndEnter(uvw, IDC_UVW_WIDTH_EDIT, L"20");
    EXPECT_EQ(block->GetFloat(pb_uvw_width, 0, 0), 20.0f);
    EXPECT_GT(land->Outlines().numLines, 0) << "a width redraws them at once";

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

}  // namespace
