#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>
#include "color_picker.h"
#include "edgemap/gradient_edge_dlg.h"
#include "edgemap/ramp_control.h"
#include "edgemap/ramp_control_class_desc.h"
#include "edgemap/ramp_drawing.h"
#include "auto_mparam_dlg.h"
#include "gradient_edge_fixtures.h"
#include "host_window_classes.h"
#include "input_injector.h"
#include "material_editor.h"
#include "message_pump.h"
#include "plugin/resource.h"
#include "ramp_fixtures.h"
#include "tex_handle.h"
#include "window_picture.h"

namespace {

// Counts the viewport handles a map makes: a new one means the old one was discarded.
class CountingHandleMaker : public TexHandleMaker {
public:
    int Size() override { return 8; }
    BITMAPINFO* BitmapToDIB(Bitmap*, int, int, BOOL, BOOL) override { return &info; }
    TexHandle* CreateHandle(BITMAPINFO*, int, int) override {
        struct Handle : TexHandle {
            DWORD_PTR GetHandle() override { return 1; }
            void DeleteThis() override { delete this; }
        };
        ++made;
        return new Handle;
    }
    int made = 0;
    BITMAPINFO info{};
};

// The map's rollout in the stand-in material editor, from the library's own template. A test
// prepares the map (its ramp, its parameters) and then opens it.
class GradientEdgeDialog : public ::testing::Test {
protected:
    void TearDown() override {
        editor.Close();
        PumpMessages();
        SetColorPickerAnswerer(nullptr);
    }

    void open() {
        std::string error;
        ASSERT_TRUE(editor.Open(map.get(), error)) << error;
        PumpMessages();
        for (const auto& rollup : editor.Rollups())
            if (rollup.title == L"Parameters") dialog = rollup.dialog;
        ASSERT_NE(dialog, nullptr);
    }
    // For the next case of a table: the editor closed, a new map to prepare.
    void freshMap() {
        editor.Close();
        map = NewGradientEdge();
    }
    void set(ParamID id, int v) { map->GetParamBlock(0)->SetValue(id, 0, v); }
    // A marker at 0.25 between the first two, selected.
    RampMarker& selectQuarter() {
        map->Ramp().AddMarker(0.25f, Red);
        map->Ramp().SelectMarker(1);
        return map->Ramp().markers[1];
    }

    HWND item(int id) const { return GetDlgItem(dialog, id); }
    void click(int id) { InjectClick(item(id), {2, 2}), PumpMessages(); }
    void type(int id, const wchar_t* text) {
        SetFocus(item(id));
        SetWindowTextW(item(id), L"");
        ASSERT_TRUE(InjectText(text));
        InjectKeyPress(VK_RETURN);
        PumpMessages();
    }
    float shownPosition() const {
        ISpinnerControl* spin = GetISpinner(item(IDC_POSITION_SPIN));
        const float v = spin->GetFVal();
        ReleaseISpinner(spin);
        return v;
    }
    bool checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    LRESULT comboItem(int id) const { return SendMessageW(item(id), CB_GETCURSEL, 0, 0); }
    COLORREF swatchColour(int id) const {
        RECT r;
        GetClientRect(item(id), &r);
        return ComposeWindow(item(id)).At(r.right / 2, r.bottom / 2);
    }
    std::wstring caption(int id) const {
        wchar_t text[128] = {};
        GetWindowTextW(item(id), text, 128);
        return text;
    }

    // The editor makes its window as the fixture is made, so the window classes come first.
    const bool classesRegistered = (RegisterHostWindowClasses(), RegisterGradientRampClass(), true);
    ProgramStrings strings;  // the library's templates and strings, from the test program's copy
    std::set<const Texmap*> gone;
    MapPtr map = NewGradientEdge();
    MaterialEditor editor;
    HWND dialog = nullptr;
};

// The marker at 0.25 (base map A, selected) typed to a new place, shown in world units (Distance
// given) or ramp units. A typed position is held to the ramp, sorted and merged at once, as a drag
// leaves it, so the ramp shows what a save keeps; the marker moved (or the one it merged with)
// stays the one edited, and every map stays on its marker.
struct PositionCase {
    const char* name;
    bool worldUnits;
    float distance;
    float shown;  // before the typing
    const wchar_t* typed;
    std::vector<float> positions;
    int selected;  // index of the selected marker afterwards
    float shownAfter;
    bool mergedAway = false;  // the marker typed went, with A; the one it met is selected
};

const PositionCase positionCases[] = {
    {"world units", true, 2.0f, 0.5f, L"1.5", {0.0f, 0.5f, 0.75f, 1.0f}, 2, 1.5f},
    {"ramp units are held to 1 and merge there", false, 2.0f, 0.25f, L"1.5", {0.0f, 0.5f, 1.0f}, 2, 1.0f},
    {"world units beyond Distance are held to 1", true, 2.0f, 0.5f, L"3", {0.0f, 0.5f, 1.0f}, 2, 2.0f},
    {"onto the grey marker: one of the two stays", false, 2.0f, 0.25f, L"0.5", {0.0f, 0.5f, 1.0f}, 1, 0.5f},
    {"world units at Distance 0 name no place", true, 0.0f, 0.0f, L"1", {0.0f, 0.25f, 0.5f, 1.0f}, 1, 0.0f},
    {"onto the first marker, which stays", false, 2.0f, 0.25f, L"0", {0.0f, 0.5f, 1.0f}, 0, 0.0f, true},
};

TEST_F(GradientEdgeDialog, TypedPositionJoinsTheRampAtOnce) {
    for (const PositionCase& c : positionCases) {
        SCOPED_TRACE(c.name);
        freshMap();
        gone.clear();  // a new map may take the place of one the last case released
        selectQuarter();
        Texmap* a = new TracedMap(gone);
        map->SetSubTexmap(2, a);
        map->SetSubTexmap(4, new TracedMap(gone));
        map->GetParamBlock(0)->SetValue(ge_distance, 0, c.distance);
        open();
        if (c.worldUnits) click(IDC_WORLD_UNITS);
        EXPECT_EQ(checked(IDC_WORLD_UNITS), c.worldUnits);
        EXPECT_FLOAT_EQ(shownPosition(), c.shown);
        type(IDC_POSITION_EDIT, c.typed);
        EXPECT_EQ(Positions(map->Ramp()), c.positions);
        EXPECT_EQ(SelectedIndices(map->Ramp()), std::vector<int>{c.selected});
        EXPECT_EQ(map->Ramp().markers[c.selected].baseMap, c.mergedAway ? nullptr : a);
        EXPECT_EQ(gone.count(a) > 0, c.mergedAway);
        EXPECT_FLOAT_EQ(shownPosition(), c.shownAfter);
        ExpectReferencesFollowMarkers(*map);
    }
}

// The editor updates the map after every change, as the host's does when it shades its sample
// slot again: a Distance typed while no marker is selected is the one the position is shown and
// typed in once a marker is picked.
TEST_F(GradientEdgeDialog, DistanceTypedBeforeAMarkerIsSelectedIsTheOneThePositionUses) {
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 8.0f);
    map->Ramp().ClearMarkerSelection();
    open();
    type(IDC_DISTANCE_EDIT, L"2");
    EXPECT_FLOAT_EQ(map->Distance(), 2.0f);
    RECT r;
    GetClientRect(item(IDC_RAMP), &r);
    InjectClick(item(IDC_RAMP), {4 + (r.right - 7) / 2, r.bottom / 2});
    PumpMessages();
    ASSERT_EQ(SelectedIndices(map->Ramp()), std::vector<int>{1});
    click(IDC_WORLD_UNITS);
    EXPECT_FLOAT_EQ(shownPosition(), 2.0f * map->Ramp().markers[1].position);
    type(IDC_POSITION_EDIT, L"1.5");
    EXPECT_FLOAT_EQ(map->Ramp().markers[1].position, 0.75f);
}

// The Distance spinner steps by a hundredth of its value, and a right-click puts back 0.1.
TEST_F(GradientEdgeDialog, DistanceSpinnerScalesItselfAndResetsToItsDefault) {
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 8.0f);
    open();
    click(IDC_DISTANCE_SPIN);
    EXPECT_FLOAT_EQ(map->GetParamBlock(0)->GetFloat(ge_distance, 0), 8.08f);
    InjectRightClick(item(IDC_DISTANCE_SPIN), {2, 2});
    PumpMessages();
    EXPECT_FLOAT_EQ(map->GetParamBlock(0)->GetFloat(ge_distance, 0), 0.1f);
}

TEST_F(GradientEdgeDialog, DistanceSpinnerRefreshesThePositionAtOnce) {
    selectQuarter();
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 2.0f);
    open();
    click(IDC_WORLD_UNITS);
    type(IDC_DISTANCE_EDIT, L"4");
    EXPECT_FLOAT_EQ(map->Distance(), 4.0f);
    EXPECT_FLOAT_EQ(shownPosition(), 1.0f);
    EXPECT_FLOAT_EQ(map->Ramp().markers[1].position, 0.25f);
}

// "Gamma" on the selected middle marker reshapes the segment before it; a new swatch colour
// changes the ramp too, but only the interpolation drops the viewport image.
TEST_F(GradientEdgeDialog, InterpolationRepaintsAndDiscardsTheViewportImageWhileASwatchOnlyRepaints) {
    map->Ramp().SelectMarker(1);
    open();
    CountingHandleMaker maker;
    map->GetActiveTexHandle(0, maker);
    const int x = 80;  // a column of the ramp control inside the first segment
    const COLORREF linear = ComposeWindow(item(IDC_RAMP)).At(x, 5);

    SendMessageW(item(IDC_IN_RAMP), CB_SETCURSEL, INTERP_GAMMA, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_IN_RAMP, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item(IDC_IN_RAMP)));
    PumpMessages();
    EXPECT_EQ(map->Ramp().markers[1].inInterpolation, INTERP_GAMMA);
    EXPECT_NE(ComposeWindow(item(IDC_RAMP)).At(x, 5), linear);
    map->GetActiveTexHandle(0, maker);
    EXPECT_EQ(maker.made, 2);

    SetColorPickerAnswerer([](const MCHAR*, DWORD& color) { return color = RGB(255, 0, 0), true; });
    const COLORREF gamma = ComposeWindow(item(IDC_RAMP)).At(x, 5);
    click(IDC_BASE_SWATCH);
    EXPECT_EQ(map->Ramp().markers[1].baseColor, AColor(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(ComposeWindow(item(IDC_RAMP)).At(x, 5), gamma);
    map->GetActiveTexHandle(0, maker);
    EXPECT_EQ(maker.made, 2);
}

// Each marker control of the dialog edits its own field of the selected marker and no other.
struct MarkerControlCase {
    const char* name;
    int control;
    AColor base, transparent;
    BYTE baseMapOn, transparentMapOn;
};

const MarkerControlCase markerControlCases[] = {
    {"base swatch", IDC_BASE_SWATCH, AColor(1.0f, 0.0f, 0.0f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 0.0f), 1, 1},
    {"transparent swatch", IDC_TRANSPARENT_SWATCH, AColor(0.5f, 0.5f, 0.5f, 1.0f), AColor(1.0f, 0.0f, 0.0f, 0.0f), 1, 1},
    {"base map switch", IDC_BASE_MAP_ON, AColor(0.5f, 0.5f, 0.5f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 0.0f), 0, 1},
    {"transparent map switch", IDC_TRANSPARENT_MAP_ON, AColor(0.5f, 0.5f, 0.5f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 0.0f), 1, 0},
};

TEST_F(GradientEdgeDialog, EachMarkerControlEditsItsOwnFieldOfTheSelectedMarker) {
    SetColorPickerAnswerer([](const MCHAR*, DWORD& color) { return color = RGB(255, 0, 0), true; });
    for (const MarkerControlCase& c : markerControlCases) {
        SCOPED_TRACE(c.name);
        freshMap();
        map->Ramp().SelectMarker(1);
        open();
        click(c.control);
        const RampMarker& m = map->Ramp().markers[1];
        EXPECT_EQ(m.baseColor.r, c.base.r);
        EXPECT_EQ(m.transparentColor.r, c.transparent.r);
        EXPECT_EQ(m.baseMapOn, c.baseMapOn);
        EXPECT_EQ(m.transparentMapOn, c.transparentMapOn);
        EXPECT_EQ(map->Ramp().markers[0].baseColor, AColor(0.0f, 0.0f, 0.0f, 1.0f)) << "only the selected marker";
    }
}

struct MapButtonCase {
    const char* name;
    int selected;  // -1: no marker selected
    int button;
    int subTexmap;
};

const MapButtonCase mapButtonCases[] = {
    {"base map of marker 1", 1, IDC_BASE_MAP, 2},
    {"transparent map of marker 1", 1, IDC_TRANSPARENT_MAP, 3},
    {"no selection takes marker 0", -1, IDC_BASE_MAP, 0},
};

// The editor hears which sub-map the button stands for, puts the user's map there, and the
// button then shows the map's name.
TEST_F(GradientEdgeDialog, MapButtonsAskTheEditorForTheSelectedMarkersMaps) {
    for (const MapButtonCase& c : mapButtonCases) {
        SCOPED_TRACE(c.name);
        freshMap();
        open();
        if (c.selected < 0)
            map->Ramp().ClearMarkerSelection();
        else
            map->Ramp().SelectMarker(c.selected);
        std::vector<int> asked;
        Texmap* picked = new TracedMap(gone);
        editor.SetSubMapAnswerer([&](MtlBase* parent, int index) -> Texmap* {
            EXPECT_EQ(parent, map.get());
            asked.push_back(index);
            return picked;
        });
        EXPECT_EQ(map->CurrentDialog()->FindSubTexFromHWND(item(c.button)), c.subTexmap);
        click(c.button);
        EXPECT_EQ(asked, std::vector<int>{c.subTexmap});
        EXPECT_EQ(map->GetSubTexmap(c.subTexmap), picked);
        EXPECT_EQ(SelectedIndices(map->Ramp()), std::vector<int>{c.subTexmap / 2});
        const MSTR name = picked->GetFullName();
        EXPECT_EQ(caption(c.button), std::wstring(name.begin(), name.end()));
    }
}

struct EnablingCase {
    const char* name;
    int smooth, complanar, matId, range;
    bool angle, smoothTypes, matIdTypes, rangeIds;
};

const EnablingCase enablingCases[] = {
    {"all off", 0, 0, 0, 0, false, false, false, false},
    {"all on", 1, 1, 1, 1, true, true, true, true},
    {"range without material ID", 0, 0, 0, 1, false, false, false, false},
    {"material ID without range", 1, 0, 1, 0, false, true, true, false},
};

TEST_F(GradientEdgeDialog, ConditionControlsAreEnabledByTheirChecksAtOpening) {
    for (const EnablingCase& c : enablingCases) {
        SCOPED_TRACE(c.name);
        freshMap();
        set(ge_smooth, c.smooth), set(ge_complanar, c.complanar), set(ge_matid, c.matId), set(ge_matid_range, c.range);
        open();
        EXPECT_EQ(IsWindowEnabled(item(IDC_ANGLE_SPIN)) != 0, c.angle);
        for (int id : {IDC_SMOOTH_EQUALS, IDC_SMOOTH_DIFFERENCE})
            EXPECT_EQ(IsWindowEnabled(item(id)) != 0, c.smoothTypes) << id;
        for (int id : {IDC_MATID_EQUALS, IDC_MATID_DIFFERENCE, IDC_MATID_RANGE})
            EXPECT_EQ(IsWindowEnabled(item(id)) != 0, c.matIdTypes) << id;
        for (int id : {IDC_MATID1_SPIN, IDC_MATID2_SPIN}) EXPECT_EQ(IsWindowEnabled(item(id)) != 0, c.rangeIds) << id;
    }
}

// The three radio pairs are groups of their own: each shows its parameter, and a click in one
// leaves the others as they are.
TEST_F(GradientEdgeDialog, EachRadioPairShowsAndSetsOnlyItsOwnParameter) {
    set(ge_smooth, 1), set(ge_matid, 1);
    set(ge_smooth_eq, 1), set(ge_matid_eq, 0), set(ge_conditions, 1);
    open();
    EXPECT_TRUE(checked(IDC_SMOOTH_DIFFERENCE));
    EXPECT_TRUE(checked(IDC_MATID_EQUALS));
    EXPECT_TRUE(checked(IDC_CONDITION_OR));
    click(IDC_SMOOTH_EQUALS);
    EXPECT_EQ(map->GetParamBlock(0)->GetInt(ge_smooth_eq, 0), 0);
    EXPECT_FALSE(checked(IDC_SMOOTH_DIFFERENCE));
    EXPECT_TRUE(checked(IDC_MATID_EQUALS));
    EXPECT_TRUE(checked(IDC_CONDITION_OR));
    EXPECT_EQ(map->GetParamBlock(0)->GetInt(ge_conditions, 0), 1);
}

// A click on "On:" weighs both checks; a click on "Only in:" only its own.
TEST_F(GradientEdgeDialog, ClicksOnTheMaterialIdChecksEnableTheRangeSpinners) {
    set(ge_matid_range, 1);
    open();
    const auto rangeIds = [&] { return IsWindowEnabled(item(IDC_MATID1_SPIN)) && IsWindowEnabled(item(IDC_MATID2_SPIN)); };
    const struct {
        int clicked;
        bool rangeIds, rangeCheckEnabled;
    } steps[] = {
        {IDC_MATID_ON, true, true},
        {IDC_MATID_RANGE, false, true},
        {IDC_MATID_RANGE, true, true},
        {IDC_MATID_ON, false, false},
    };
    for (const auto& s : steps) {
        click(s.clicked);
        EXPECT_EQ(rangeIds(), s.rangeIds) << "after a click on " << s.clicked;
        EXPECT_EQ(IsWindowEnabled(item(IDC_MATID_RANGE)) != 0, s.rangeCheckEnabled);
    }
    click(IDC_COMPLANAR);
    EXPECT_TRUE(IsWindowEnabled(item(IDC_ANGLE_SPIN)));
    click(IDC_SMOOTH_GROUP);
    EXPECT_TRUE(IsWindowEnabled(item(IDC_SMOOTH_DIFFERENCE)));
}

TEST_F(GradientEdgeDialog, FirstPaintReloadsOnceAndClosingReleasesTheControls) {
    open();
    GradientEdgeDlgProc* dlg = map->CurrentDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetThing(), map.get());
    EXPECT_EQ(editor.ChangeCount(), 1);
    InvalidateRect(dialog, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(editor.ChangeCount(), 1);
    const HWND ramp = item(IDC_RAMP);
    ASSERT_NE(RampFromWindow(ramp, GWLP_USERDATA), nullptr);
    editor.Close();
    PumpMessages();
    EXPECT_EQ(map->CurrentDialog(), nullptr);
    EXPECT_FALSE(IsWindow(ramp));
}

// The editor's master dialog carries the texture output's dialog, which the map hands its output
// when the editor moves that dialog to it.
TEST_F(GradientEdgeDialog, TheTextureOutputsDialogIsAttachedAndHandedTheOutput) {
    open();
    auto* master = static_cast<IAutoMParamDlg*>(editor.Dialog());
    ASSERT_EQ(master->NumDlgs(), 1);
    ParamDlg* output = master->GetDlg(0);
    MapPtr other = NewGradientEdge();
    EXPECT_TRUE(other->SetDlgThing(output));
    EXPECT_EQ(output->GetThing(), other->GetReference(2));
    EXPECT_FALSE(other->SetDlgThing(master));
    EXPECT_TRUE(map->SetDlgThing(output));
    EXPECT_EQ(output->GetThing(), map->GetReference(2));
}

// A press on a marker in the ramp control shows that marker in the marker controls.
TEST_F(GradientEdgeDialog, SelectingAMarkerInTheRampShowsItsValues) {
    RampMarker& last = map->Ramp().markers[2];
    last.inInterpolation = INTERP_NO;
    last.baseMapOn = 0;
    last.transparentColor = AColor(0.0f, 0.0f, 1.0f, 1.0f);
    open();
    RECT r;
    GetClientRect(item(IDC_RAMP), &r);
    // The pixel of position 1: half a marker (4) in, plus the ramp width (client width - 7).
    InjectClick(item(IDC_RAMP), {r.right - 3, r.bottom / 2});
    PumpMessages();
    EXPECT_EQ(SelectedIndices(map->Ramp()), std::vector<int>{2});
    EXPECT_FLOAT_EQ(shownPosition(), 1.0f);
    EXPECT_EQ(comboItem(IDC_IN_RAMP), INTERP_NO);
    EXPECT_FALSE(checked(IDC_BASE_MAP_ON));
    EXPECT_TRUE(checked(IDC_TRANSPARENT_MAP_ON));
    EXPECT_EQ(swatchColour(IDC_TRANSPARENT_SWATCH), RGB(0, 0, 255));
}

// While a marker is dragged in the ramp control, the position shows where it is at every move.
TEST_F(GradientEdgeDialog, DraggingAMarkerShowsItsPositionAsItMoves) {
    open();
    RECT r;
    GetClientRect(item(IDC_RAMP), &r);
    const int width = r.right - 7;  // the ramp's width in pixels, 4 in from either side
    InjectMouseButton(item(IDC_RAMP), {4 + width / 2, r.bottom / 2}, WM_LBUTTONDOWN);
    InjectMouseMove(item(IDC_RAMP), {4 + width / 4, r.bottom / 2}, MK_LBUTTON);
    PumpMessages();
    ASSERT_EQ(SelectedIndices(map->Ramp()), std::vector<int>{1});
    EXPECT_FLOAT_EQ(shownPosition(), map->Ramp().markers[1].position);
    EXPECT_NEAR(shownPosition(), 0.25f, 0.01f);
    InjectMouseButton(item(IDC_RAMP), {4 + width / 4, r.bottom / 2}, WM_LBUTTONUP);
    PumpMessages();
}

// The editor moving its dialog to another map moves the current dialog with it and shows the new
// map's ramp and selected marker at once.
TEST_F(GradientEdgeDialog, SwitchingToAnotherMapShowsItsRampAndSelectedMarker) {
    open();
    MapPtr other = NewGradientEdge();
    other->Ramp().SelectMarker(1);
    RampMarker& sel = other->Ramp().markers[1];
    sel.baseColor = Red;
    sel.outInterpolation = INTERP_SOLID;
    sel.transparentMapOn = 0;
    Texmap* base = new TracedMap(gone);
    other->SetSubTexmap(2, base);
    GradientEdgeDlgProc* dlg = map->CurrentDialog();
    editor.Dialog()->SetThing(other.get());
    PumpMessages();
    EXPECT_EQ(map->CurrentDialog(), nullptr);
    EXPECT_EQ(other->CurrentDialog(), dlg);
    EXPECT_EQ(RampFromWindow(item(IDC_RAMP), GWLP_USERDATA)->ramp, &other->Ramp());
    EXPECT_EQ(swatchColour(IDC_BASE_SWATCH), RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(shownPosition(), 0.5f);
    EXPECT_EQ(comboItem(IDC_OUT_RAMP), INTERP_SOLID);
    EXPECT_FALSE(checked(IDC_TRANSPARENT_MAP_ON));
    const MSTR name = base->GetFullName();
    EXPECT_EQ(caption(IDC_BASE_MAP), std::wstring(name.begin(), name.end()));
    editor.Dialog()->SetThing(map.get());
}

}  // namespace
