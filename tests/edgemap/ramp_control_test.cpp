/*
 * Drives the custom ramp window with injected mouse input and checks three things: the
 * GradientRamp it edits, the selected and moved notifications its parent receives, and the pixels
 * it draws. The fixture builds a popup parent whose window procedure records those notifications
 * in heard, then creates the ramp child and wraps it in IGradientRamp over the ramp that edited()
 * returns. Pixel x and ramp position are related by x = 4 + 301 × position on a 308-pixel-wide
 * control, and every gesture lands on the middle row. A second suite runs gestures on a gradient
 * edge map whose markers carry sub-maps, and checks that the map references follow the markers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>
#include "color_picker.h"
#include "edgemap/ramp_control.h"
#include "edgemap/ramp_control_class_desc.h"
#include "edgemap/ramp_drawing.h"
#include "gradient_edge_fixtures.h"
#include "input_injector.h"
#include "message_pump.h"
#include "ramp_fixtures.h"
#include "window_picture.h"

namespace {

// kMid is row 15, the row every press, drag and colour probe uses.
constexpr int kWidth = 308, kHeight = 30, kMid = kHeight / 2;

// A notification as the dialog saw it while handling it: the marker is read through the pointer
// then, which is when the pointer must still be current.
struct Heard {
    // null records whether lParam carried no marker; position is then -1 and base a default
    // colour.
    UINT msg;
    HWND control;
    bool null;
    float position;
    AColor base;
};
// A global, because ParentProc is a plain function with nowhere else to store what it receives.
std::vector<Heard> heard;

// Only the two ramp notifications are recorded, and both are answered with 0; every other message
// goes to default handling.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RAMP_MARKER_SELECTED || msg == WM_RAMP_MARKER_MOVED) {
        const auto* m = reinterpret_cast<const RampMarker*>(lParam);
        heard.push_back({msg, reinterpret_cast<HWND>(wParam), m == nullptr, m ? m->position : -1.0f,
                         m ? m->baseColor : AColor()});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The pixel x of a ramp position, as the control reads it back: 4 + 301 * position.
float At(int x) { return static_cast<float>(x - 4) / 301.0f; }

class RampControl : public ::testing::Test {
protected:
    // edited() is called here rather than in a constructor, so the override in RampControlOnMap
    // takes effect. Messages from creation are pumped and then discarded, so tests see only the
    // notifications their own gestures cause.
    void SetUp() override {
        heard.clear();
        RegisterGradientRampClass();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = L"RampControlTestParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        HWND window = CreateWindowExW(0, L"CustGradientRamp", L"", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight,
                                      parent, reinterpret_cast<HMENU>(259), nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        control = new IGradientRamp(window, edited());
        PumpMessages();
        heard.clear();
    }
    // The interface is deleted before the parent, since deleting it destroys the child window. The
    // colour picker answerer is cleared so that no test's answers reach the next test.
    void TearDown() override {
        delete control;
        DestroyWindow(parent);
        PumpMessages();
        SetColorPickerAnswerer(nullptr);
    }

    virtual GradientRamp* edited() { return &ramp; }
    HWND window() const { return control->GetHwnd(); }
    // keys carries modifier flags such as MK_SHIFT; move defaults to MK_LBUTTON, which makes it a
    // drag.
    void press(int x, WPARAM keys = 0) { InjectMouseButton(window(), {x, kMid}, WM_LBUTTONDOWN, keys), PumpMessages(); }
    void release(int x) { InjectMouseButton(window(), {x, kMid}, WM_LBUTTONUP), PumpMessages(); }
    void move(int x, WPARAM keys = MK_LBUTTON) { InjectMouseMove(window(), {x, kMid}, keys), PumpMessages(); }
    // The first selected index in the fixture's own ramp, for tests in which a marker is selected.
    int selected() const { return SelectedIndices(ramp)[0]; }

    GradientRamp ramp;  // black, grey, white; the first selected
    HWND parent = nullptr;
    IGradientRamp* control = nullptr;
};

// 154 reads as 150/301, about 0.498, which picks the marker at 0.5. The notification reports
// 150/301 rather than 0.5, so the marker has taken the pointer's position by the time the release
// is reported.
TEST_F(RampControl, PressOnTheMiddleOf308PixelsFindsTheMiddleMarker) {
    press(154);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(ramp.markers[1].flags, MARKER_SELECTED | MARKER_DRAGGED);
    release(154);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, WM_RAMP_MARKER_SELECTED);
    EXPECT_EQ(heard[0].control, window());
    EXPECT_FLOAT_EQ(heard[0].position, 150.0f / 301.0f);
    EXPECT_EQ(ramp.markers.size(), 3u);
    EXPECT_EQ(ramp.markers[1].flags, MARKER_SELECTED);
}

// 80 reads as 76/301, about 0.2525, with no marker near. The new marker sorts to index 1, is
// selected, and copies the colour the ramp already showed there.
TEST_F(RampControl, PressBetweenMarkersAddsOneInTheRampsColourThere) {
    const AColor shown = ramp.SampleRampColor(At(80));
    press(80);
    ASSERT_EQ(ramp.markers.size(), 4u);
    EXPECT_EQ(SelectedIndices(ramp), std::vector<int>{1});
    EXPECT_EQ(ramp.markers[1].baseColor, shown);
    release(80);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].position, At(80));
    EXPECT_EQ(heard[0].base, shown);
}

// 250 reads as about 0.817, so the copy sorts to index 2. The copy, not the source, becomes the
// selected and dragged marker.
TEST_F(RampControl, ShiftPressDuplicatesTheSelectedMarkerAtThePointer) {
    ramp.markers[1].baseColor = Blue;
    ramp.SelectMarker(1);
    press(250, MK_SHIFT);
    ASSERT_EQ(ramp.markers.size(), 4u);
    EXPECT_FLOAT_EQ(ramp.markers[2].position, At(250));
    EXPECT_EQ(ramp.markers[2].baseColor, Blue);
    EXPECT_EQ(ramp.markers[2].flags, MARKER_SELECTED | MARKER_DRAGGED);
    EXPECT_EQ(SelectedIndices(ramp), std::vector<int>{2});
}

TEST_F(RampControl, ShiftPressWithoutSelectionAddsNothing) {
    ramp.ClearMarkerSelection();
    press(250, MK_SHIFT);
    EXPECT_EQ(ramp.markers.size(), 3u);
    EXPECT_EQ(ramp.FindMarkerByFlag(MARKER_DRAGGED), nullptr);
}

// The blue marker dragged from 0.5 to about 0.917 passes the red one at 0.75 and is re-sorted to
// index 2. Both the move and the release notifications still read the blue marker at its new
// place.
TEST_F(RampControl, DragPastANeighbourResortsAndKeepsReportingTheDraggedMarker) {
    ramp.markers[1].baseColor = Blue;
    ramp.AddMarker(0.75f, Red);
    press(154);
    move(280);
    release(280);
    EXPECT_EQ(Positions(ramp), (std::vector<float>{0.0f, 0.75f, At(280), 1.0f}));
    EXPECT_EQ(ramp.markers[2].baseColor, Blue);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].msg, WM_RAMP_MARKER_MOVED);
    EXPECT_EQ(heard[1].msg, WM_RAMP_MARKER_SELECTED);
    for (const Heard& h : heard) {
        EXPECT_FLOAT_EQ(h.position, At(280));
        EXPECT_EQ(h.base, Blue);
    }
}

// Left of the ramp's start a drag stops at 0, on the first marker, and merges into it.
TEST_F(RampControl, DragMergedAwayReportsNullAndEndsTheDrag) {
    // Position 0 lands on the first marker, so the dragged marker merges away and the move is
    // reported with a null marker. The following move sends nothing and changes nothing.
    press(154);
    move(0);
    ASSERT_EQ(ramp.markers.size(), 2u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, WM_RAMP_MARKER_MOVED);
    EXPECT_TRUE(heard[0].null);
    move(100);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Positions(ramp), (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(RampControl, MovesWithShiftOrCtrlHeldDoNotMove) {
    for (WPARAM key : {MK_SHIFT, MK_CONTROL}) {
        press(154);
        move(250, MK_LBUTTON | key);
        EXPECT_FLOAT_EQ(ramp.markers[1].position, 0.5f) << key;
        EXPECT_TRUE(heard.empty()) << key;
        InjectMouseButton(window(), {154, kMid}, WM_LBUTTONUP, key), PumpMessages();
        // The position and the record are reset so that the second key starts from the same state
        // as the first.
        ramp.markers[1].position = 0.5f;
        heard.clear();
    }
}

TEST_F(RampControl, RightClickRemovesOnlyWhileMoreThanTwoMarkersRemain) {
    // The middle marker goes, and the selection passes to its predecessor at 0, which is reported.
    // The second right-click, at x 4 on marker 0, finds only two markers and removes nothing.
    InjectRightClick(window(), {154, kMid}), PumpMessages();
    EXPECT_EQ(Positions(ramp), (std::vector<float>{0.0f, 1.0f}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, WM_RAMP_MARKER_SELECTED);
    EXPECT_EQ(heard[0].position, 0.0f);
    InjectRightClick(window(), {4, kMid}), PumpMessages();
    EXPECT_EQ(Positions(ramp), (std::vector<float>{0.0f, 1.0f}));
}

// Marker 0 is selected, so Ctrl on the middle marker edits the reactive colour. The picked blue
// becomes (0, 0, 1, 0) on every marker, with zero alpha, while the selection stays put and no drag
// begins.
TEST_F(RampControl, CtrlClickOnAnUnselectedMarkerSetsEveryMarkersReactiveColour) {
    MSTR title;
    SetColorPickerAnswerer([&](const MCHAR* t, DWORD& color) {
        title = t;
        color = RGB(0, 0, 255);
        return true;
    });
    press(154, MK_CONTROL);
    EXPECT_EQ(title, _M("Setup reactive marker color"));
    for (const RampMarker& m : ramp.markers) {
        EXPECT_EQ(m.reactiveColor, AColor(0.0f, 0.0f, 1.0f, 0.0f));
        EXPECT_EQ(m.activeColor, AColor(1.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(SelectedIndices(ramp), std::vector<int>{0});
    EXPECT_EQ(ramp.FindMarkerByFlag(MARKER_DRAGGED), nullptr);
}

TEST_F(RampControl, CtrlClickOnTheSelectedMarkerEditsTheActiveColour) {
    MSTR title;
    SetColorPickerAnswerer([&](const MCHAR* t, DWORD&) { return title = t, true; });
    press(4, MK_CONTROL);
    EXPECT_EQ(title, _M("Setup active marker color"));
}

// A press left of the start counts as far right of 0: here it picks the marker at 0.035, which a
// press held to 0 would miss.
TEST_F(RampControl, PressLeftOfTheStartPicksAtTheMirroredPosition) {
    // The marker at 0.035 sits near x 14.5 and sorts to index 1.
    ramp.AddMarker(0.035f, Red);
    press(0);
    EXPECT_EQ(SelectedIndices(ramp), std::vector<int>{1});
}

// Every row of a column, clear of the markers' triangles, shows the colour of the column's centre.
TEST_F(RampControl, EveryColumnShowsTheRampColourOfItsCentre) {
    // Columns within 5 pixels of a marker are checked on the middle row only, since the triangles
    // cover their other rows. Columns 0 to 3 lie before position 0 and still show black.
    ramp.markers[1].baseColor = Red;
    SendMessageW(window(), WM_RAMP_REDRAW, 0, 0);
    const PixelBuffer picture = ComposeWindow(window());
    ASSERT_EQ(picture.width, kWidth);
    for (int x = 0; x < kWidth; ++x) {
        const COLORREF column = RampColorRef(ramp.SampleRampColor((x - 4 + 0.5f) / 301.0f));
        ASSERT_EQ(picture.At(x, kMid), column) << x;
        bool underMarker = false;
        for (const RampMarker& m : ramp.markers) underMarker |= std::abs(x - (4 + 301.0f * m.position)) < 5.0f;
        for (int y = 0; y < kHeight && !underMarker; ++y) ASSERT_EQ(picture.At(x, y), column) << x << ", " << y;
    }
    EXPECT_EQ(picture.At(0, kMid), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(kWidth - 1, kMid), RGB(255, 255, 255));
}

// A Ctrl-press paints the ramp again, marker or not: a colour changed behind its back shows.
TEST_F(RampControl, CtrlPressRepaintsTheRamp) {
    // The ramp is first drawn with its default colours, so before holds the stale shade. After the
    // press it has to match a fresh sample, and the press at 80 adds no marker.
    SendMessageW(window(), WM_RAMP_REDRAW, 0, 0);
    ramp.markers[1].baseColor = Red;
    const COLORREF before = ComposeWindow(window()).At(80, kMid);
    press(80, MK_CONTROL);
    const COLORREF after = ComposeWindow(window()).At(80, kMid);
    release(80);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, RampColorRef(ramp.SampleRampColor((80 - 4 + 0.5f) / 301.0f)));
    EXPECT_EQ(ramp.markers.size(), 3u);
}

// Marker 0 is selected, so its triangles at x 4 are red on the top and bottom rows, while the
// middle marker's at x 154 are green.
TEST_F(RampControl, MarkersShowRedWhileSelectedAndGreenOtherwise) {
    SendMessageW(window(), WM_RAMP_REDRAW, 0, 0);
    const PixelBuffer picture = ComposeWindow(window());
    for (int y : {0, kHeight - 1}) {
        EXPECT_EQ(picture.At(4, y), RGB(255, 0, 0)) << y;
        EXPECT_EQ(picture.At(154, y), RGB(0, 255, 0)) << y;
        EXPECT_EQ(picture.At(154, kMid), RampColorRef(ramp.SampleRampColor(150.5f / 301.0f)));
    }
    // The triangles point into the ramp: s = 8 pixels tall, narrowing away from the edge.
    EXPECT_EQ(picture.At(154, 6), RGB(0, 255, 0));
    EXPECT_NE(picture.At(154, 9), RGB(0, 255, 0));
    EXPECT_NE(picture.At(151, 6), RGB(0, 255, 0));
}

// control is set to null so that TearDown deletes nothing twice.
TEST_F(RampControl, DeletingTheInterfaceDestroysTheWindow) {
    HWND w = window();
    delete control;
    control = nullptr;
    EXPECT_FALSE(IsWindow(w));
}

// A gesture in the control on a map whose markers at 0, 0.5 and 1 carry the base maps A, B, C;
// afterwards each marker has the base map given (an index into A, B, C; -1 none, -2 either survivor
// of a merge) and the listed maps are released.
struct ControlEdit {
    // name is printed for failures and, stripped to letters and digits, becomes the test name.
    // baseMaps and released are the expectations.
    const char* name;
    void (*gesture)(HWND control);
    std::vector<int> baseMaps;
    std::vector<int> released;
};

void PrintTo(const ControlEdit& e, std::ostream* os) { *os << e.name; }

// Gestures are captureless lambdas stored as plain function pointers, so they cannot reach the
// fixture's helpers; these free functions do the same work given only the window.
void Press(HWND w, int x, WPARAM keys = 0) { InjectMouseButton(w, {x, kMid}, WM_LBUTTONDOWN, keys), PumpMessages(); }
void Drag(HWND w, int x) { InjectMouseMove(w, {x, kMid}, MK_LBUTTON), PumpMessages(); }
void Release(HWND w, int x) { InjectMouseButton(w, {x, kMid}, WM_LBUTTONUP), PumpMessages(); }

// Traces of each gesture. The Shift copy of B at about 0.817 dragged to about 0.2525 gives A, copy
// of B, B, C. Dragging A to about 0.817 gives B, A, C. Dragging B to x 305, position exactly 1,
// merges it with C, so either B or C is left.
const ControlEdit controlEdits[] = {
    {"shift-drag duplicate of the middle marker", [](HWND w) {
         // The ramp is reached through the window's user data, which here is the map's own ramp.
         RampFromWindow(w, GWLP_USERDATA)->ramp->SelectMarker(1);
         Press(w, 250, MK_SHIFT);
         Drag(w, 80);
         Release(w, 80);
     }, {0, 1, 1, 2}, {}},
    {"press between markers adds one without a map", [](HWND w) {
         Press(w, 80);
         Release(w, 80);
     }, {0, -1, 1, 2}, {}},
    {"right-click removal of the middle marker", [](HWND w) { InjectRightClick(w, {154, kMid}), PumpMessages(); },
     {0, 2}, {1}},
    {"drag of the first marker past the middle one", [](HWND w) {
         Press(w, 4);
         Drag(w, 250);
         Release(w, 250);
     }, {1, 0, 2}, {}},
    {"drag-merge of the middle marker into the last", [](HWND w) {
         Press(w, 154);
         Drag(w, 305);
         Release(w, 305);
     }, {0, -2}, {}},
};

class RampControlOnMap : public RampControl, public ::testing::WithParamInterface<ControlEdit> {
protected:
    // The traced maps are placed in sub-map slots 0, 2 and 4, which the checks expect to be the
    // base maps of markers 0, 1 and 2. This happens before the base SetUp, so the control opens on
    // markers that already carry them.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            maps[i] = new TracedMap(gone);
            map->SetSubTexmap(2 * i, maps[i]);
        }
        RampControl::SetUp();
    }
    // The control edits the map's own ramp, so every gesture changes the map itself.
    GradientRamp* edited() override { return &map->Ramp(); }

    std::set<const Texmap*> gone;  // outlives the map, whose release of its references it records
    MapPtr map = NewGradientEdge();
    Texmap* maps[3] = {};
};

TEST_P(RampControlOnMap, EditsMoveTheMapsReferencesWithTheMarkers) {
    const ControlEdit& e = GetParam();
    e.gesture(window());
    ExpectMarkerBaseMaps(*map, {maps[0], maps[1], maps[2]}, e.baseMaps, e.released, gone);
}

INSTANTIATE_TEST_SUITE_P(Gestures, RampControlOnMap, ::testing::ValuesIn(controlEdits),
                         [](const auto& info) {
                             // Only letters and digits are kept, which gives each gesture a valid
                             // test name such as shiftdragduplicateofthemiddlemarker.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
