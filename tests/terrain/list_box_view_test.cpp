// The terrain's list windows driven as the user drives them: clicks at pixel rows with Shift and
// Ctrl held, the wheel, and what their paint leaves in the pixels.
#include "list_view_fixture.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

using namespace list_view_fixture;

// A platform list window made in SetUp, with rows 30 pixels high. Fill attaches the view to it,
// and Selected reads back which entries the view reports as flagged.
class EntryLists : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        list = MakeList(L"PlatformListBoxView");
    }
    // Platforms entries 0 to n - 1, each holding a mesh node.
    void Fill(int n) {
        // Each entry gets a new mesh node; the view is attached only after all of them are
        // written, so it sees every one.
        for (int i = 0; i < n; ++i) block->SetValue(pb_platform_node, 0, AddMesh(_M("p"), 0x0000FF), i);
        view.Attach(list, block);
    }
    // The middle of row r (30 pixels a row, from y = 2).
    static int RowY(int r) { return 2 + 30 * r + 15; }
    std::set<int> Selected() { return Flagged(view, pb_platform_id, 250); }

    PlatformListView view;
    HWND list = nullptr;
};

TEST_F(EntryLists, ClicksWithShiftAndCtrlSelectEntriesHolesIncluded) {
    Fill(6);
    // Clearing entry 3 leaves a hole. Attaching again rebuilds the rows, which skip the hole, so
    // rows 0 to 4 show entries 0, 1, 2, 4 and 5.
    block->SetValue(pb_platform_node, 0, static_cast<INode*>(nullptr), 3);
    view.Attach(list, block);
    // Attaching also notifies the rollout, so the record is cleared to count only the clicks.
    Notifications().clear();

    Click(list, RowY(1));
    EXPECT_EQ(Selected(), (std::set<int>{1}));
    Click(list, RowY(4), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::set<int>{1, 2, 3, 4, 5})) << "row 4 is entry 5; the hole at 3 is flagged too";
    Click(list, RowY(0), MK_CONTROL);
    // Ctrl adds entry 0 and makes it the anchor.
    EXPECT_EQ(Selected(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    Click(list, RowY(2), MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(Selected(), (std::set<int>{0, 3, 4, 5}))
        << "Ctrl+Shift toggles from the anchor (0), which it skips";
    Click(list, RowY(2));
    EXPECT_EQ(Selected(), (std::set<int>{2}));
    Click(list, RowY(5));
    EXPECT_EQ(Selected(), (std::set<int>{2})) << "below the last row";
    // Six clicks send five messages: the click below the last row sends none.
    EXPECT_EQ(Notifications(), (std::vector<int>{1179, 1179, 1179, 1179, 1179}));
    // EntryFromRow skips the hole, takes a row above the first as entry 0, and answers kListSize
    // for a row past the last.
    EXPECT_EQ(view.EntryFromRow(3), 4);
    EXPECT_EQ(view.EntryFromRow(-1), 0);
    EXPECT_EQ(view.EntryFromRow(5), kListSize);
}

TEST_F(EntryLists, ShiftClickWithoutAnAnchorSelectsNothing) {
    Fill(3);
    // Ctrl-clicking the same row twice selects it and then clears it, leaving nothing selected.
    Click(list, RowY(0), MK_CONTROL);
    Click(list, RowY(0), MK_CONTROL);
    EXPECT_TRUE(Selected().empty());
    // A new view attached to the same window starts without an anchor, so the Shift-click reaches
    // it with nothing to make a range from.
    PlatformListView fresh;
    fresh.Attach(list, block);
    Click(list, RowY(2), MK_SHIFT);
    EXPECT_TRUE(Flagged(fresh, pb_platform_id, 250).empty());
}

TEST_F(EntryLists, AddingFillsTheFirstHoleOnceAndNeverPastAFullList) {
    Fill(3);
    // Entry 1 gets a slope of 60 before its node is cleared, to show that the hole's values pass
    // to the node that fills it.
    block->SetValue(pb_slope_up, 0, 60.0f, 1);
    INode* second = block->GetINode(pb_platform_node, 0, 2);
    block->SetValue(pb_platform_node, 0, static_cast<INode*>(nullptr), 1);
    // second is still listed at entry 2, so adding it again must not fill the hole.
    view.AddNode(second);
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 1), nullptr)
        << "a node listed after the hole is not added again";
    INode* fresh = AddMesh(_M("new"), 0x00FF00);
    // The same node is added twice: the first call fills the hole at 1, and the second finds the
    // node listed and leaves entry 3 empty.
    view.AddNode(fresh);
    view.AddNode(fresh);
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 1), fresh);
    EXPECT_EQ(block->GetINode(pb_platform_node, 0, 3), nullptr);
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 1), 60.0f) << "the new node takes over the entry's values";
    // Only the newly added entry is selected.
    EXPECT_EQ(Selected(), (std::set<int>{1}));

    // Entries 0 to 2 are held, so kListSize - 3 more nodes fill every entry and extra finds no
    // room.
    for (int i = 3; i < kListSize; ++i) view.AddNode(AddMesh(_M("m"), 0));
    INode* extra = AddMesh(_M("extra"), 0);
    view.AddNode(extra);
    for (int i = 0; i < kListSize; ++i) EXPECT_NE(block->GetINode(pb_platform_node, 0, i), extra);
}

TEST_F(EntryLists, ValuesOfTheSelectionAreCommonOnlyWhenExactlyEqual) {
    Fill(3);
    // 45 and 45.0001 differ, so a selection spanning both has no common value.
    block->SetValue(pb_slope_up, 0, 45.0f, 0);
    block->SetValue(pb_slope_up, 0, 45.0001f, 1);
    float value = -1.0f;
    EXPECT_FALSE(view.GetSelectedValue(pb_slope_up, value)) << "nothing selected";
    // With nothing selected, the output is left as it was.
    EXPECT_EQ(value, -1.0f);
    Click(list, RowY(0));
    Click(list, RowY(1), MK_SHIFT);
    EXPECT_FALSE(view.GetSelectedValue(pb_slope_up, value));
    // The output still takes the first selected entry's 45 even though the answer is false.
    EXPECT_EQ(value, 45.0f);
    view.RemoveSelected();
    EXPECT_FALSE(view.GetSelectedValue(pb_slope_up, value)) << "removed entries hold no node";
    view.SetSelectedValue(pb_slope_up, 70.0f);
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 1), 70.0f) << "a removed entry still flagged is written";
    // Entry 2 was not selected and keeps its default of 45.
    EXPECT_EQ(block->GetFloat(pb_slope_up, 0, 2), 45.0f);
}

TEST_F(EntryLists, TheWheelScrollsTwoRowsANotchAndNothingBelowFortyEight) {
    Fill(12);
    // Twelve entries, with the platform list's five rows kept at the end, give a bar from 0 to 7.
    SetScrollPos(list, SB_VERT, 5, TRUE);
    InjectWheel(list, {20, 20}, 120);
    PumpMessages();
    // 120 / 48 = 2 rows up, with the 24 left over dropped: 5 becomes 3.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
    InjectWheel(list, {20, 20}, -47);
    PumpMessages();
    // -47 is less than one row, so nothing moves.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
    InjectWheel(list, {20, 20}, -240);
    PumpMessages();
    // -240 is five rows down, from 3 to 8, held at the bar's end of 7.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 7);
    Click(list, RowY(0));
    EXPECT_EQ(Selected(), (std::set<int>{7})) << "a click counts rows from the scroll position";
    // A row for every 48 of the delta, what is left over dropped.
    for (auto [delta, to] : {std::pair{96, 5}, std::pair{-48, 6}, std::pair{95, 5}, std::pair{-95, 6}}) {
        // Starting from 7: 96 moves two rows up to 5, -48 one down to 6, 95 one up to 5 and -95
        // one down to 6, the quotient truncated toward zero.
        InjectWheel(list, {20, 20}, static_cast<short>(delta));
        PumpMessages();
        EXPECT_EQ(GetScrollPos(list, SB_VERT), to) << delta;
    }
}

TEST_F(EntryLists, ScrollBarMessagesMoveByLinePageAndThumbAndRepaint) {
    Fill(30);  // the bar runs from 0 to 25
    const struct {
        WORD code;
        WORD thumb;
        int from, to;
    } cases[] = {
        {SB_LINEUP, 0, 12, 11},          {SB_LINEDOWN, 0, 12, 13},       {SB_PAGEUP, 0, 12, 4},
        {SB_PAGEDOWN, 0, 12, 20},        {SB_PAGEUP, 0, 3, 0},           {SB_PAGEDOWN, 0, 20, 25},
        {SB_THUMBTRACK, 17, 12, 17},     {SB_THUMBTRACK, 40000, 12, 25},  // the thumb's word is unsigned
        {SB_THUMBPOSITION, 17, 12, 12},  {SB_TOP, 0, 12, 12},            {SB_BOTTOM, 0, 12, 12},
        {SB_ENDSCROLL, 0, 12, 12},
    };
    // Lines move one row and pages eight, held within 0 to 25. A thumb track moves to the thumb's
    // position, held at 25. SB_THUMBPOSITION, SB_TOP, SB_BOTTOM and SB_ENDSCROLL leave the bar
    // where it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " thumb " << c.thumb << " from " << c.from);
        // The position is set without a redraw and messages are pumped, so no update region is
        // pending before WM_VSCROLL is sent.
        SetScrollPos(list, SB_VERT, c.from, FALSE);
        PumpMessages();
        ASSERT_FALSE(GetUpdateRect(list, nullptr, FALSE));
        EXPECT_EQ(SendMessageW(list, WM_VSCROLL, MAKEWPARAM(c.code, c.thumb), 0), 0);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.to);
        // SB_LINEUP to SB_PAGEDOWN are codes 0 to 3, so this picks out the four line and page
        // codes plus the thumb track.
        const bool scrolls = c.code <= SB_PAGEDOWN || c.code == SB_THUMBTRACK;
        EXPECT_EQ(GetUpdateRect(list, nullptr, FALSE) != 0, scrolls) << "the rows are painted again";
    }
    // Clicks follow the bar: row 0 of the window is now the twelfth entry.
    SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    Click(list, RowY(0));
    EXPECT_EQ(Selected(), (std::set<int>{11}));
}

TEST_F(EntryLists, ARowStartsTwoPixelsDownAndEndsWhereTheNextBegins) {
    Fill(3);
    // platforms names the fixture's view, to be read beside inserts.
    PlatformListView& platforms = view;
    InsertListView inserts;
    // An insert list beside the platform list, with rows 15 pixels high.
    HWND insertList = MakeList(L"InsertListBoxView");
    MoveWindow(insertList, 140, 2, 156, 156, FALSE);  // beside the other, where clicks reach it
    for (int i = 0; i < 3; ++i) block->SetValue(pb_insert_node, 0, AddNamedShape(_M("i"), 0), i);
    inserts.Attach(insertList, block);
    const struct {
        bool platform;
        int y;
        int entry;
    } cases[] = {
        // The frame's two pixels count to the first row: the division truncates toward zero.
        {true, 0, 0},  {true, 31, 0},  {true, 32, 1},  {true, 61, 1},  {true, 62, 2},
        {false, 0, 0}, {false, 16, 0}, {false, 17, 1}, {false, 31, 1}, {false, 32, 2},
    };
    // Entries follow (y - 2) / row height: for platforms, y = 61 gives 59 / 30 = 1 and y = 62
    // gives 2; for inserts, y = 17 gives 15 / 15 = 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.platform ? "platforms" : "inserts") << " y " << c.y);
        // Each click goes to one window and only that window's view is read, so the other list's
        // flags from earlier cases do not count.
        Click(c.platform ? list : insertList, c.y);
        EXPECT_EQ(c.platform ? Flagged(platforms, pb_platform_id, 250) : Flagged(inserts, pb_insert_id, 250),
                  (std::set<int>{c.entry}));
    }
}

TEST_F(EntryLists, CtrlAndShiftCountFromEitherSideOfTheKeyboard) {
    Fill(4);
    const struct {
        int key;
        WPARAM flag;
        std::set<int> selected;
    } cases[] = {
        {VK_LCONTROL, MK_CONTROL, {0, 2}},
        {VK_RCONTROL, MK_CONTROL, {0, 2}},
        {VK_LSHIFT, MK_SHIFT, {0, 1, 2}},
        {VK_RSHIFT, MK_SHIFT, {0, 1, 2}},
    };
    // Each case clicks row 0 plainly, then clicks row 2 with the key held, both as an injected key
    // press and as the MK_ flag; Ctrl gives entries 0 and 2, Shift gives the range 0 to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Click(list, RowY(0));
        InjectKeyDown(c.key);
        Click(list, RowY(2), c.flag);
        // The key is released and messages pumped before the next case, whose first click is a
        // plain one.
        InjectKeyUp(c.key);
        PumpMessages();
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(EntryLists, EditsNotifyTheRolloutRangeTheBarAndKeepTheSelectionAndAnchor) {
    Fill(3);
    // Entry 0 is selected and becomes the anchor.
    Click(list, RowY(0));
    Notifications().clear();
    INode* fresh = AddMesh(_M("new"), 0);
    view.AddNode(fresh);
    // One message for the addition, which lands in the first empty entry, 3.
    EXPECT_EQ(Notifications(), (std::vector<int>{1179}));
    EXPECT_EQ(Selected(), (std::set<int>{0, 3})) << "the new entry joins the selection";
    for (int i = 4; i < 8; ++i) view.AddNode(AddMesh(_M("m"), 0));
    // Eight entries less the five platform rows kept at the end.
    EXPECT_EQ(ScrollMax(list), 8 - 5);

    Notifications().clear();
    // Row 3 is entry 3, so the Shift range runs from the kept anchor, 0.
    Click(list, RowY(3), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::set<int>{0, 1, 2, 3})) << "the anchor stayed on entry 0";
    Notifications().clear();
    view.RemoveSelected();
    EXPECT_EQ(Notifications(), (std::vector<int>{1179}));
    // Entries 4 to 7 remain, fewer than the five rows kept, so the bar has no range.
    EXPECT_EQ(ScrollMax(list), 0);

    // Opened again: nothing selected, and the rollout hears of it; the anchor is kept.
    Click(list, RowY(1));
    Notifications().clear();
    view.Attach(list, block);
    EXPECT_EQ(Notifications(), (std::vector<int>{1179}));
    EXPECT_TRUE(Selected().empty());
    Click(list, RowY(3), MK_SHIFT);
    // Row 3 is entry 7; the range from the kept anchor 5 gives 5, 6 and 7.
    EXPECT_EQ(Selected(), (std::set<int>{5, 6, 7}));
}

// Insert and UVWMap order their lists with the anchor.
class MovedLists : public ListViewTest {};

TEST_F(MovedLists, UpSwapsTheAnchorWithTheRowAboveAcrossAHoleWithItsValues) {
    HWND list = MakeList(L"InsertListBoxView");
    InsertListView view;
    // a sits at entry 0 with ID 5, b at entry 2 with ID 9 and split 1, and entry 1 is a hole with
    // no row.
    INode* a = AddNamedShape(_M("A"), 0);
    INode* b = AddNamedShape(_M("B"), 0);
    block->SetValue(pb_insert_node, 0, a, 0);
    block->SetValue(pb_insert_id, 0, 5, 0);
    block->SetValue(pb_insert_node, 0, b, 2);
    block->SetValue(pb_insert_id, 0, 9, 2);
    block->SetValue(pb_insert_split, 0, 1, 2);
    view.Attach(list, block);

    // Nothing has been clicked yet, so there is no anchor.
    view.MoveSelected(-1);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 0), a) << "no anchor: nothing moves";
    // y = 2 + 15 + 7 = 24 is row 1, which shows entry 2 because the hole has no row.
    Click(list, 2 + 15 + 7);
    Notifications().clear();
    view.MoveSelected(+1);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 2), b) << "DW on the last row changes nothing";
    // Up swaps entry 2 with entry 0, the row above, along with every value, and leaves the hole at
    // 1; the selection follows to entry 0 and the rollout hears of it once.
    view.MoveSelected(-1);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 0), b);
    EXPECT_EQ(block->GetInt(pb_insert_id, 0, 0), 9);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 0), 1);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 1), nullptr);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 2), a);
    EXPECT_EQ(block->GetInt(pb_insert_id, 0, 2), 5);
    EXPECT_EQ(block->GetInt(pb_insert_split, 0, 2), 0);
    EXPECT_EQ(Flagged(view, pb_insert_id, 250), (std::set<int>{0}));
    EXPECT_EQ(Notifications(), (std::vector<int>{1179}));

    // y = 9 is row 0, which is now entry 0 holding b; Ctrl makes it the anchor.
    Click(list, 9, MK_CONTROL);
    view.MoveSelected(-1);
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 0), b) << "UP on the first row keeps the order";
    EXPECT_EQ(Flagged(view, pb_insert_id, 250), (std::set<int>{0})) << "and selects that row alone";

    // A node whose object is a TriObject is refused by the insert list.
    view.AddNode(TheHost().CreateObjectNode(new TriObject));
    EXPECT_EQ(block->GetINode(pb_insert_node, 0, 1), nullptr) << "inserts are shapes only";
}

// For the insert and UVWMap lists, a move swaps the entries' nodes and each of their values, a
// move back restores them, and an anchor whose entry was removed moves nothing.
TEST_F(MovedLists, MovesCarryEveryValueOfTheEntry) {
    const struct {
        const wchar_t* className;
        ParamID nodes;
        std::vector<EntryListView::ValueParam> values;
    } lists[] = {
        {L"InsertListBoxView", pb_insert_node, {{pb_insert_id, false}, {pb_insert_type, false}, {pb_insert_split, false}}},
        {L"UVWMapListBoxView", pb_uvw_node,
         {{pb_map_ch, false}, {pb_uvw_width, true}, {pb_uvw_zone, true}, {pb_uvw_angle, true}}},
    };
    InsertListView inserts;
    UVWMapListView strips;
    for (const auto& l : lists) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.className)));
        HWND list = MakeList(l.className);
        // One view of each kind serves its list; the node parameter picks which one.
        EntryListView& view = l.nodes == pb_insert_node ? static_cast<EntryListView&>(inserts) : strips;
        INode* a = AddNamedShape(_M("A"), 0);
        INode* b = AddNamedShape(_M("B"), 0);
        block->SetValue(l.nodes, 0, a, 0);
        block->SetValue(l.nodes, 0, b, 2);
        // Entry 0 holds 1, 2, 3 ..., entry 2 holds 11, 12, 13 ...; within each parameter's range.
        auto valueOf = [](int entry, size_t k) { return static_cast<int>(k) + 1 + (entry == 2 ? 10 : 0); };
        auto read = [&](const EntryListView::ValueParam& v, int entry) {
            // The float values are whole numbers, so converting them to int compares them exactly.
            return v.isFloat ? static_cast<int>(block->GetFloat(v.id, 0, entry)) : block->GetInt(v.id, 0, entry);
        };
        for (int entry : {0, 2}) {
            for (size_t k = 0; k < l.values.size(); ++k) {
                const auto& v = l.values[k];
                if (v.isFloat) block->SetValue(v.id, 0, static_cast<float>(valueOf(entry, k)), entry);
                else block->SetValue(v.id, 0, valueOf(entry, k), entry);
            }
        }
        view.Attach(list, block);
        // Row 1 shows entry 2, since the hole at 1 has no row.
        Click(list, 2 + 15 + 7);
        view.MoveSelected(-1);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), b);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 2), a);
        for (size_t k = 0; k < l.values.size(); ++k) {
            EXPECT_EQ(read(l.values[k], 0), valueOf(2, k)) << "value " << k;
            EXPECT_EQ(read(l.values[k], 2), valueOf(0, k)) << "value " << k;
        }
        view.MoveSelected(+1);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 2), b) << "down again";
        // Moving down again puts b and its values back in entry 2.
        EXPECT_EQ(read(l.values[0], 2), valueOf(2, 0));

        // An anchor whose entry was removed moves nothing.
        view.RemoveSelected();
        // RemoveSelected cleared entry 2, the anchor's entry.
        view.MoveSelected(-1);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 0), a);
        EXPECT_EQ(block->GetINode(l.nodes, 0, 2), nullptr);
        DestroyWindow(list);
        // Entry 2 is already removed, so clearing entry 0 leaves the table empty for the next
        // list.
        block->SetValue(l.nodes, 0, static_cast<INode*>(nullptr), 0);
    }
}

// Row geometry of each list: row height, and the swatch's corners from the row's top.
struct Layout {
    const wchar_t* className;
    ParamID nodes;
    int rowHeight;
    // Corners are left, top, right and bottom, measured from the row's top-left; right and bottom
    // are exclusive, as the checks read right - 1 and bottom - 1.
    RECT swatch;
};

// Platform rows are 30 pixels high and the others 15; the UVWMap swatch starts one pixel further
// left and higher, and ends three pixels lower, than the Splines and Insert swatches.
const Layout kLayouts[] = {
    {L"SplinesListBoxView", pb_spline_node, 15, {3, 4, 9, 13}},
    {L"PlatformListBoxView", pb_platform_node, 30, {3, 3, 9, 29}},
    {L"InsertListBoxView", pb_insert_node, 15, {3, 4, 9, 13}},
    {L"UVWMapListBoxView", pb_uvw_node, 15, {2, 3, 9, 16}},
};

// Holds one view of each kind. Attach picks the one for a layout: it attaches a spline view to the
// window and rebuilds it from the block, and attaches an entry view with the block directly.
class PaintedLists : public ListViewTest {
protected:
    ListBoxView& Attach(const Layout& l, HWND list) {
        if (l.nodes == pb_spline_node) {
            splines.Attach(list);
            splines.Rebuild(block);
            return splines;
        }
        EntryListView& v = l.nodes == pb_platform_node ? static_cast<EntryListView&>(platforms)
                           : l.nodes == pb_insert_node ? static_cast<EntryListView&>(inserts)
                                                       : strips;
        v.Attach(list, block);
        return v;
    }

    SplineListView splines;
    PlatformListView platforms;
    InsertListView inserts;
    UVWMapListView strips;
};

// True when any pixel of r, with right and bottom exclusive, has colour c.
bool Holds(const PixelBuffer& b, RECT r, COLORREF c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (b.At(x, y) == c) return true;
    return false;
}

TEST_F(PaintedLists, RowsShowFillAnchorSwatchAndTextInTheirColours) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.className)));
        HWND list = MakeList(l.className);
        ListBoxView& view = Attach(l, list);
        // Painted with no entries first, so the frame and background can be checked alone.
        PixelBuffer empty = Painted(view, list);
        EXPECT_EQ(empty.At(0, 10), kFrame);
        EXPECT_EQ(empty.At(10, 0), kFrame);
        EXPECT_EQ(empty.At(empty.width - 1, 10), kWhite) << "the background's outline";
        EXPECT_EQ(empty.At(empty.width - 1, empty.height - 1), kWhite);
        // The frame runs down the left edge to two pixels above the bottom and along the top.
        EXPECT_EQ(empty.At(0, empty.height - 2), kFrame);
        EXPECT_EQ(empty.At(0, empty.height - 1), kWhite);
        EXPECT_EQ(empty.At(empty.width - 1, 0), kFrame);
        EXPECT_FALSE(Holds(empty, {1, 1, empty.width - 1, empty.height - 1}, kBlack))
            << "an empty list has no rows";
        EXPECT_EQ(empty.At(50, 20), kBackground);

        // Two entries named WWW, each with its own colour; attaching again picks them up, and the
        // click on row 0's middle selects it and makes it the anchor.
        block->SetValue(l.nodes, 0, AddNamedShape(_M("WWW"), 0x00FF00), 0);
        block->SetValue(l.nodes, 0, AddNamedShape(_M("WWW"), 0x0000FF), 1);
        Attach(l, list);
        Click(list, 2 + l.rowHeight / 2);
        PixelBuffer b = Painted(view, list);
        const int h = l.rowHeight;
        // Between the swatch and the text (x = 10) and along the outline's left and bottom edges, no
        // text is drawn: a long text runs past the row's right end.
        EXPECT_EQ(b.At(1, 1 + h / 2), kAnchor) << "the anchor row's outline";
        if (l.nodes != pb_uvw_node) {
            // (A strip's text is long enough to cover the row's right end.)
            EXPECT_EQ(b.At(129, h), kAnchor) << "the row ends at x = 130";
            EXPECT_EQ(b.At(130, h), kBackground);
        }
        EXPECT_EQ(b.At(10, h), kAnchor);
        // Inside row 0, at x = 10 between swatch and text, the selected fill shows, while at y = h
        // the anchor outline runs.
        EXPECT_EQ(b.At(10, 1 + h / 2), kSelected);
        // Row 1 is neither selected nor the anchor, so its outline and fill both show the
        // background.
        EXPECT_EQ(b.At(1, h + 1 + h / 2), kBackground) << "an unselected row's outline";
        EXPECT_EQ(b.At(10, 2 * h), kBackground);
        EXPECT_EQ(b.At(10, h + 1 + h / 2), kBackground);
        for (int r = 0; r < 2; ++r) {
            const int top = r * h;
            EXPECT_EQ(b.At(l.swatch.left, top + l.swatch.top), kBlack) << "swatch outline, row " << r;
            EXPECT_EQ(b.At(l.swatch.right - 1, top + l.swatch.bottom - 1), kBlack);
            // Two pixels inside the outline, the swatch shows the colour given to that row's node.
            EXPECT_EQ(b.At(l.swatch.left + 2, top + l.swatch.top + 2), r == 0 ? 0x00FF00u : 0x0000FFu);
        }
        // In the text area from x = 11 to 124, the selected row holds white and no black, and the
        // other row holds black.
        EXPECT_TRUE(Holds(b, {11, 1, 125, h}, kWhite)) << "the selected row's text is white";
        EXPECT_FALSE(Holds(b, {11, 1, 125, h}, kBlack));
        EXPECT_TRUE(Holds(b, {11, h + 1, 125, 2 * h}, kBlack)) << "the unselected row's text is black";
        DestroyWindow(list);
        // Entries 0 and 1 are cleared so the next layout starts with an empty table.
        for (int i = 0; i < 2; ++i) block->SetValue(l.nodes, 0, static_cast<INode*>(nullptr), i);
    }
}

// The text a row should show, drawn as an unselected row draws it, over the row's own fill.
PixelBuffer ExpectedText(const PixelBuffer& painted, HWND list, int x, int y, const wchar_t* text) {
    // Draws on a copy through a DC over the buffer, with the host's font, black text and the
    // background colour, so the result matches the view's pixels only if the view draws its text
    // the same way.
    PixelBuffer expected = painted;
    HDC dc = CreateBufferDC(expected, list);
    SelectObject(dc, GetCOREInterface()->GetAppHFont());
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kBackground);
    TextOutW(dc, x, y, text, static_cast<int>(std::wcslen(text)));
    DeleteBufferDC(dc);
    return expected;
}

TEST_F(PaintedLists, RowTextsShowTheEntrysValuesInTheirFormats) {
    const struct {
        const char* what;
        ParamID nodes;
        ParamID p1, p2, p3;
        float v1, v2, v3;
        int textY;
        const wchar_t* text;
    } cases[] = {
        {"set ID, split", pb_insert_node, pb_insert_type, pb_insert_id, pb_insert_split, 1, 7, 1, 2,
         L"WWW | id: 7 | split"},
        {"hole, split", pb_insert_node, pb_insert_type, pb_insert_id, pb_insert_split, 2, 7, 1, 2,
         L"WWW | hole | split"},
        {"unchanged", pb_insert_node, pb_insert_type, pb_insert_id, pb_insert_split, 0, 7, 0, 2, L"WWW"},
        {"strip", pb_uvw_node, pb_map_ch, pb_uvw_zone, pb_uvw_width, 4, 2.5f, 0.126f, 0,
         L"WWW | mc: 4 | o:2.50 | w: 0.13 | a:0.00"},
        {"platform values", pb_platform_node, pb_slope_up, pb_platform_id, pb_slopedown_id, 30.26f, 5, 6, 16,
         L"30.3/45.0   5/3/6"},
    };
    // Insert type 1 shows the ID and type 2 shows hole; split 1 adds split, and type and split 0
    // show the name alone. The strip shows map channel 4, the zone 2.5 after o:, the width 0.126
    // rounded to 0.13 and the angle at its default 0. The platform shows slopes 30.26 as 30.3 and
    // the default 45 as 45.0, then IDs 5, the default slope-up ID 3, and 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Layout& l = *std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                        [&](const Layout& k) { return k.nodes == c.nodes; });
        HWND list = MakeList(l.className);
        block->SetValue(c.nodes, 0, AddNamedShape(_M("WWW"), 0), 0);
        for (auto [p, v] : {std::pair{c.p1, c.v1}, std::pair{c.p2, c.v2}, std::pair{c.p3, c.v3}}) {
            // Table parameters of float type take the value as a float; the rest take it truncated
            // to an int.
            if (block->GetParameterType(p) == TYPE_FLOAT_TAB) block->SetValue(p, 0, v, 0);
            else block->SetValue(p, 0, static_cast<int>(v), 0);
        }
        ListBoxView& view = Attach(l, list);
        PixelBuffer painted = Painted(view, list);
        // The text area, from textY to the row's bottom and from x = 11 rightward, is cleared to
        // the background, so the expected image holds only the reference text over plain fill.
        PixelBuffer blank = painted;
        for (int y = c.textY; y < l.rowHeight; ++y)
            for (int x = 11; x < blank.width; ++x) blank.Set(x, y, kBackground);
        PixelBuffer expected = ExpectedText(blank, list, 11, c.textY, c.text);
        int differing = 0;
        for (int y = c.textY; y < l.rowHeight; ++y)
            for (int x = 11; x < 129; ++x) differing += painted.At(x, y) != expected.At(x, y);
        EXPECT_EQ(differing, 0);
        DestroyWindow(list);
        block->SetValue(c.nodes, 0, static_cast<INode*>(nullptr), 0);
    }
}

// A deleted node's row keeps its place but paints nothing. A new node fills the first empty entry,
// yet its row is appended after the others and the empty row is dropped.
TEST_F(ListViewTest, SplineRowsOfDeletedNodesAreNotPaintedAndNewNodesShowLast) {
    HWND list = MakeList(L"SplinesListBoxView");
    SplineListView view;
    block->SetValue(pb_spline_node, 0, AddNamedShape(_M("a"), 0x00FF00), 0);
    block->SetValue(pb_spline_node, 0, AddNamedShape(_M("b"), 0x0000FF), 1);
    view.Attach(list);
    view.Rebuild(block);
    block->GetINode(pb_spline_node, 0, 0)->Delete();
    // Deleting the node empties its entry in the block; the checks below depend on this.
    ASSERT_EQ(block->GetINode(pb_spline_node, 0, 0), nullptr);
    const RECT swatch{3, 4, 9, 13};
    PixelBuffer b = Painted(view, list);
    EXPECT_EQ(b.At(swatch.left, swatch.top), kBackground) << "the row of the deleted node";
    // Row 1 still shows the second node's colour.
    EXPECT_EQ(b.At(swatch.left + 2, 15 + swatch.top + 2), 0x0000FFu);

    view.AddNode(AddNamedShape(_M("c"), 0xFF0000));
    EXPECT_EQ(block->GetINode(pb_spline_node, 0, 0)->GetWireColor(), 0xFF0000u) << "the first empty entry";
    b = Painted(view, list);
    // Row 0 now shows entry 1's node, because the empty row is gone.
    EXPECT_EQ(b.At(swatch.left + 2, swatch.top + 2), 0x0000FFu);
    EXPECT_EQ(b.At(swatch.left + 2, 15 + swatch.top + 2), 0xFF0000u) << "the new row comes last";
    // The new row is selected and row 0 is not.
    EXPECT_EQ(b.At(120, 15 + 7), kSelected);
    EXPECT_EQ(b.At(120, 7), kBackground);
}

TEST_F(PaintedLists, RowsFromTheScrollPositionFillTheWindowAndNoMore) {
    // The last row painted: Splines 10 rows, Platforms 5, Insert and UVWMap 11 (the last cut by the
    // window's bottom).
    const int painted[] = {10, 5, 11, 11};
    for (size_t k = 0; k < std::size(kLayouts); ++k) {
        const Layout& l = kLayouts[k];
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.className)));
        HWND list = MakeList(l.className);
        const int entries = 16;
        // A distinct colour for each entry, its middle byte stepping by 0x0A per entry.
        auto colour = [](int entry) { return static_cast<COLORREF>(0x200000 + 0x000A00 * entry + 0x40); };
        for (int i = 0; i < entries; ++i) block->SetValue(l.nodes, 0, AddNamedShape(_M("s"), colour(i)), i);
        ListBoxView& view = Attach(l, list);
        // With the scroll at 2, row i shows entry 2 + i.
        SetScrollPos(list, SB_VERT, 2, FALSE);
        PixelBuffer b = Painted(view, list);
        // 156 pixels hold five 30-pixel rows and ten whole 15-pixel rows.
        ASSERT_EQ(b.height, 156);
        // Inside each row's swatch, its third pixel row or the window's last, whichever comes first.
        for (int i = 0; i <= painted[k]; ++i) {
            const int top = i * l.rowHeight + l.swatch.top;
            // Stops once the swatch's second pixel row would fall below the window.
            if (top + 1 >= b.height) break;
            const COLORREF got = b.At(l.swatch.left + 2, std::min(top + 2, b.height - 1));
            if (i < painted[k]) {
                EXPECT_EQ(got, colour(2 + i)) << "row " << i;
            } else {
                // The row after the last painted one must not show its entry's colour.
                EXPECT_NE(got, colour(2 + i)) << "one row too many";
            }
        }
        DestroyWindow(list);
        for (int i = 0; i < entries; ++i) block->SetValue(l.nodes, 0, static_cast<INode*>(nullptr), i);
    }
}

// The click rules of the entry lists also hold for splines; here the selection is read from each
// row's painted fill at x = 120.
TEST_F(ListViewTest, SplineClicksSelectRowsWithShiftAndCtrlAndSkipTheAnchorWithBoth) {
    HWND list = MakeList(L"SplinesListBoxView");
    SplineListView view;
    for (int i = 0; i < 6; ++i) block->SetValue(pb_spline_node, 0, AddNamedShape(_M("s"), 0), i);
    view.Attach(list);
    view.Rebuild(block);
    Notifications().clear();
    // A row's fill shows whether it is selected.
    auto selected = [&] {
        PixelBuffer b = Painted(view, list);
        std::set<int> rows;
        // Eight rows cover the seven that exist after the addition below.
        for (int r = 0; r < 8; ++r)
            if (b.At(120, 15 * r + 7) == kSelected) rows.insert(r);
        return rows;
    };
    const struct {
        int row;
        WPARAM keys;
        std::set<int> selected;
    } clicks[] = {
        {1, 0, {1}},
        {4, MK_SHIFT, {1, 2, 3, 4}},
        {0, MK_CONTROL, {0, 1, 2, 3, 4}},
        {2, MK_CONTROL | MK_SHIFT, {0, 3, 4}},  // toggled from the anchor (0), which it skips
        {2, 0, {2}},
        {6, 0, {2}},  // below the last row
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " keys " << c.keys);
        // Row r's middle is 2 + 15 * r + 7.
        Click(list, 2 + 15 * c.row + 7, c.keys);
        EXPECT_EQ(selected(), c.selected);
    }
    // Six clicks send five messages: the click below the last row sends none.
    EXPECT_EQ(Notifications(), std::vector<int>(5, 1179));

    // Adding keeps the selection and adds the new row to it; neither adding nor removing tells the
    // rollout, which shows no values for splines.
    Notifications().clear();
    view.AddNode(AddNamedShape(_M("t"), 0));
    // Entry 2 stays selected, and the new node's row 6 joins it.
    EXPECT_EQ(selected(), (std::set<int>{2, 6}));
    view.RemoveSelected();
    EXPECT_TRUE(Notifications().empty());
    // The removal cleared entry 2.
    EXPECT_EQ(block->GetINode(pb_spline_node, 0, 2), nullptr);
    EXPECT_TRUE(selected().empty());
}

// The spline view never holds more than kListSize rows: deleting and re-adding keeps the count,
// and a node added to a full table adds no row.
TEST_F(ListViewTest, TheSplineRowListNeverOutgrowsTheTable) {
    HWND list = MakeList(L"SplinesListBoxView");
    SplineListView view;
    for (int i = 0; i < kListSize; ++i) block->SetValue(pb_spline_node, 0, AddNamedShape(_M("s"), 0), i);
    view.Attach(list);
    view.Rebuild(block);
    // kListSize rows, with ten kept at the end.
    EXPECT_EQ(ScrollMax(list), kListSize - 10);
    for (int round = 0; round < 3; ++round) {
        block->GetINode(pb_spline_node, 0, round)->Delete();
        // The emptied entry is refilled and its row appended at the end, so neither the row count
        // nor the bar's range changes.
        view.AddNode(AddNamedShape(_M("again"), 0));
        EXPECT_EQ(ScrollMax(list), kListSize - 10);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), kListSize - 10) << "adding scrolls to the end";
    }
    view.AddNode(AddNamedShape(_M("one too many"), 0));
    EXPECT_EQ(ScrollMax(list), kListSize - 10);
    // At the bar's end, row 9 is the last row; Shift back to row 7 selects the last three rows.
    Click(list, 2 + 15 * 9 + 7);
    Click(list, 2 + 15 * 7 + 7, MK_SHIFT);
    view.RemoveSelected();
    // Three rows fewer, so the range drops by three.
    EXPECT_EQ(ScrollMax(list), kListSize - 13);
    EXPECT_EQ(block->GetINode(pb_spline_node, 0, 2), nullptr) << "the last rows were the re-added entries";
    EXPECT_NE(block->GetINode(pb_spline_node, 0, 3), nullptr);
}

// For each list, the bar's range is the node count less the rows that list keeps at the end: 10
// for Splines, 5 for Platforms and Insert, 0 for UVWMap.
TEST_F(ListViewTest, ScrollRangesOfEachList) {
    const struct {
        const wchar_t* className;
        ParamID nodes;
        int rowsKeptAtEnd;
    } lists[] = {
        {L"SplinesListBoxView", pb_spline_node, 10},
        {L"PlatformListBoxView", pb_platform_node, 5},
        {L"InsertListBoxView", pb_insert_node, 5},
        {L"UVWMapListBoxView", pb_uvw_node, 0},
    };
    SplineListView splines;
    PlatformListView platforms;
    InsertListView inserts;
    UVWMapListView strips;
    for (const auto& l : lists) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(l.className)));
        HWND list = MakeList(l.className);
        // Splines rebuild their rows from the block, while entry lists attach with it; this is
        // called again after filling so the view reads the new nodes.
        auto attach = [&] {
            if (l.nodes == pb_spline_node) {
                splines.Attach(list);
                splines.Rebuild(block);
            } else {
                EntryListView& v = l.nodes == pb_platform_node ? static_cast<EntryListView&>(platforms)
                                   : l.nodes == pb_insert_node ? static_cast<EntryListView&>(inserts)
                                                               : strips;
                v.Attach(list, block);
            }
        };
        attach();
        EXPECT_EQ(ScrollMax(list), 0) << "empty";
        // Nodes at even entries 0 to 24 leave a hole after each one, so the range counts 13 nodes,
        // not the 25 entries they span.
        for (int i = 0; i < 13; ++i) block->SetValue(l.nodes, 0, AddNamedShape(_M("s"), 0), 2 * i);
        attach();
        EXPECT_EQ(ScrollMax(list), 13 - l.rowsKeptAtEnd);
        DestroyWindow(list);
    }
}

}  // namespace
