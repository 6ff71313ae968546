/*
 * Drives the texture map's rollout for the parts the parameter map leaves alone, with DlgProc
 * routing each kind of message to a helper. The dialog keeps the map, the material editor's
 * parameters and the control interfaces it obtains in initDialog. The ramp control edits the map's
 * ramp directly and reports marker selection and moves back by message. Every per-marker control
 * reads and writes whichever marker carries MARKER_SELECTED. Positions are shown either as ramp
 * fractions or, with the world-units check, multiplied by the map's Distance, and ReleaseControls
 * gives back every interface on WM_DESTROY.
 */
#include "edgemap/gradient_edge_dlg.h"

#include <cmath>
#include "edgemap/gradient_edge.h"
#include "edgemap/ramp_control.h"
#include "edgemap/ramp_drawing.h"
#include "no_throw.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"

namespace {

// The material editor's request to handle the sub-map button of sub-texmap wParam of map lParam.
constexpr UINT WM_SUBMAP_BUTTON = 0x4402;
// Upper limit of the position spinner in world units; in ramp units the limit is 1.
constexpr float kWorldLimit = 10000000.0f;
// Matches the Distance default of 0.1 in the parameter-block descriptor.
constexpr float kDistanceReset = 0.1f;
constexpr float kPositionScale = 0.01f;

// A spinner of the dialog for the length of one message.
class Spinner {
public:
    // The interface is got here and released in the destructor, so each use inside one message
    // handler gives it back on every path.
    Spinner(HWND dialog, int id) : spinner(GetISpinner(GetDlgItem(dialog, id))) {}
    ~Spinner() { ReleaseISpinner(spinner); }
    // Copying is deleted so the interface is released exactly once.
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;
    ISpinnerControl* operator->() const { return spinner; }
    explicit operator bool() const { return spinner != nullptr; }

private:
    ISpinnerControl* spinner;
};

// The captions are inserted by position, not added, so the sorted list keeps the order of the
// interpolation values and an item's index is its value.
void fillInterpolations(HWND combo) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    // The loop relies on the caption IDs from IDS_LINEAR to IDS_NO being consecutive; a caption
    // longer than 63 characters is cut short by LoadStringW.
    for (int id = IDS_LINEAR; id <= IDS_NO; ++id) {
        wchar_t caption[64] = {};
        LoadStringW(GetModuleInstance(), id, caption, 64);
        SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(caption));
    }
}

void setCheck(HWND dialog, int id, bool on) {
    SendMessageW(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A marker slot with no map shows "None" on its button.
MSTR mapName(Texmap* map) { return map ? map->GetFullName() : MSTR(_M("None")); }

}  // namespace

GradientEdgeDlgProc::GradientEdgeDlgProc(GradientEdge* map, IMtlParams* params, HWND materialEditor)
    : materialEditor(materialEditor), params(params), map(map) {
    // The drag-and-drop manager is tied to this dialog here, before initDialog attaches it to the
    // two map buttons.
    dadMgr.Init(this);
}

Class_ID GradientEdgeDlgProc::ClassID() { return GRADIENT_EDGE_CLASS_ID; }

ReferenceTarget* GradientEdgeDlgProc::GetThing() { return map; }

void GradientEdgeDlgProc::SetThing(ReferenceTarget* m) {
    // The old map is detached first so it no longer points back at a dialog that now shows another
    // map.
    if (map) map->SetCurrentDialog(nullptr);
    map = static_cast<GradientEdge*>(m);
    if (map) {
        map->SetCurrentDialog(this);
        if (rampControl) {
            // The ramp control is pointed at the new ramp before drawing, otherwise it would keep
            // editing the old map's markers.
            rampControl->ramp = &map->Ramp();
            DrawRamp(map->Ramp(), rampControl->GetHwnd());
        }
        // The marker controls would otherwise show the old map's marker until the next selection.
        if (RampMarker* sel = dialog ? selected() : nullptr) showMarker(*sel, FALSE, FALSE);
    }
    UpdateMapButtons();
}

// Only updates the map's validity for the time; the controls are not redrawn here.
void GradientEdgeDlgProc::SetTime(TimeValue t) {
    if (!map) return;
    Interval valid;
    map->Update(t, valid);
}

void GradientEdgeDlgProc::ReloadDialog() {
    if (!map) return;
    Interval valid;
    map->Update(params->GetTime(), valid);
    RefreshControls();
}

// For example, with marker 2 selected the base map button gives sub-map 4 and the transparent one
// 5, which is reference 3 + 4 = 7 and 3 + 5 = 8.
int GradientEdgeDlgProc::FindSubTexFromHWND(HWND hwnd) {
    if (!map) return -1;
    const int i = map->Ramp().SelectedMarkerIndex(MARKER_SELECTED);
    if (hwnd && hwnd == GetDlgItem(dialog, IDC_BASE_MAP)) return 2 * i;
    if (hwnd && hwnd == GetDlgItem(dialog, IDC_TRANSPARENT_MAP)) return 2 * i + 1;
    return -1;
}

void GradientEdgeDlgProc::UpdateMapButtons() {
    RampMarker* sel = selected();
    if (!sel) return;
    // Each button is checked because GetICustButton can leave it null, and ReleaseControls nulls
    // it when the window goes.
    if (baseMapButton) baseMapButton->SetText(mapName(sel->baseMap).c_str());
    if (transparentMapButton) transparentMapButton->SetText(mapName(sel->transparentMap).c_str());
}

void GradientEdgeDlgProc::RefreshControls() {
    UpdateMapButtons();
    // Tells the material editor the map changed so its display is refreshed.
    params->MtlChanged();
}

void GradientEdgeDlgProc::ReleaseControls() {
    if (map) map->SetCurrentDialog(nullptr);
    ReleaseIColorSwatch(baseSwatch);
    ReleaseIColorSwatch(transparentSwatch);
    // Pointers are nulled so later calls such as UpdateMapButtons skip the released controls.
    baseSwatch = transparentSwatch = nullptr;
    ReleaseICustButton(baseMapButton);
    ReleaseICustButton(transparentMapButton);
    baseMapButton = transparentMapButton = nullptr;
    delete rampControl;
    // Deleting the ramp control also destroys its window.
    rampControl = nullptr;
}

RampMarker* GradientEdgeDlgProc::selected() const {
    return map ? map->Ramp().FindMarkerByFlag(MARKER_SELECTED) : nullptr;
}

bool GradientEdgeDlgProc::checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

bool GradientEdgeDlgProc::worldUnits() const { return checked(IDC_WORLD_UNITS); }

float GradientEdgeDlgProc::shownPosition(const RampMarker& m) const {
    // For example, Distance 2.0 and a marker at 0.25 show 0.5 in world units.
    return worldUnits() ? map->Distance() * m.position : m.position;
}

void GradientEdgeDlgProc::showPosition(const RampMarker& m, int notify) const {
    if (Spinner spin{dialog, IDC_POSITION_SPIN}) spin->SetValue(shownPosition(m), notify);
}

// The value the spinner holds is left as it is: it is set right after, in the new units.
void GradientEdgeDlgProc::linkPosition() const {
    Spinner spin(dialog, IDC_POSITION_SPIN);
    if (!spin) return;
    const bool world = worldUnits();
    // Limits are set without notification so the host does not treat the change as a user edit.
    spin->SetLimits(0.0f, world ? kWorldLimit : 1.0f, FALSE);
    spin->LinkToEdit(GetDlgItem(dialog, IDC_POSITION_EDIT), world ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT);
}

void GradientEdgeDlgProc::showMarker(const RampMarker& m, int notifySwatches, int notifyPosition) {
    if (baseSwatch) baseSwatch->SetColor(RampColorRef(m.baseColor), notifySwatches);
    if (transparentSwatch) transparentSwatch->SetColor(RampColorRef(m.transparentColor), notifySwatches);
    showPosition(m, notifyPosition);
    // The combo index equals the interpolation value because fillInterpolations keeps the captions
    // in value order.
    SendDlgItemMessageW(dialog, IDC_IN_RAMP, CB_SETCURSEL, static_cast<WPARAM>(m.inInterpolation), 0);
    SendDlgItemMessageW(dialog, IDC_OUT_RAMP, CB_SETCURSEL, static_cast<WPARAM>(m.outInterpolation), 0);
    setCheck(dialog, IDC_BASE_MAP_ON, m.baseMapOn != 0);
    setCheck(dialog, IDC_TRANSPARENT_MAP_ON, m.transparentMapOn != 0);
    UpdateMapButtons();
}

void GradientEdgeDlgProc::enable(int id, bool on) const { EnableWindow(GetDlgItem(dialog, id), on); }

void GradientEdgeDlgProc::enableSmoothTypes() const {
    const bool on = checked(IDC_SMOOTH_GROUP);
    enable(IDC_SMOOTH_EQUALS, on);
    enable(IDC_SMOOTH_DIFFERENCE, on);
}

void GradientEdgeDlgProc::enableAngle() const { enable(IDC_ANGLE_SPIN, checked(IDC_COMPLANAR)); }

void GradientEdgeDlgProc::enableMaterialIds() const {
    const bool on = checked(IDC_MATID_ON);
    enable(IDC_MATID_EQUALS, on);
    enable(IDC_MATID_DIFFERENCE, on);
    enable(IDC_MATID_RANGE, on);
    // The two range spinners are enabled only when material IDs are on and the range check is set.
    enableRangeIds(on && checked(IDC_MATID_RANGE));
}

void GradientEdgeDlgProc::enableRangeIds(bool on) const {
    enable(IDC_MATID1_SPIN, on);
    enable(IDC_MATID2_SPIN, on);
}

void GradientEdgeDlgProc::repaintRamp(WPARAM wParam, LPARAM lParam) const {
    // Posted rather than sent, so the ramp redraws after the current message has finished changing
    // the marker.
    if (rampControl) PostMessageW(rampControl->GetHwnd(), WM_RAMP_REDRAW, wParam, lParam);
}

INT_PTR GradientEdgeDlgProc::initDialog(HWND hWnd) {
    // Stored first because every helper below finds its controls through dialog.
    dialog = hWnd;
    RampMarker* sel = selected();
    for (int id : {IDC_IN_RAMP, IDC_OUT_RAMP}) {
        HWND combo = GetDlgItem(dialog, id);
        if (!combo) continue;
        fillInterpolations(combo);
        if (sel)
            SendMessageW(combo, CB_SETCURSEL,
                         static_cast<WPARAM>(id == IDC_IN_RAMP ? sel->inInterpolation : sel->outInterpolation), 0);
    }
    baseMapButton = GetICustButton(GetDlgItem(dialog, IDC_BASE_MAP));
    transparentMapButton = GetICustButton(GetDlgItem(dialog, IDC_TRANSPARENT_MAP));
    for (ICustButton* button : {baseMapButton, transparentMapButton})
        if (button) button->SetDADMgr(&dadMgr);
    // If the ramp control cannot be made, rampControl stays null and every drawing and repaint
    // call is skipped.
    rampControl = NewNoThrow<IGradientRamp>(GetDlgItem(dialog, IDC_RAMP), &map->Ramp()).release();
    if (rampControl) DrawRamp(map->Ramp(), rampControl->GetHwnd());
    if (sel) {
        // Scale, units and value of the position spinner are set only when a marker is selected;
        // units are linked before the value is shown.
        if (Spinner spin{dialog, IDC_POSITION_SPIN}) spin->SetScale(kPositionScale);
        linkPosition();
        showPosition(*sel, TRUE);
    }
    // Without a selected marker the swatches start as colour 0.
    baseSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_BASE_SWATCH), sel ? RampColorRef(sel->baseColor) : 0,
                                 _M("Color"));
    transparentSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_TRANSPARENT_SWATCH),
                                        sel ? RampColorRef(sel->transparentColor) : 0, _M("Color"));
    if (sel) {
        CheckDlgButton(dialog, IDC_BASE_MAP_ON, sel->baseMapOn);
        CheckDlgButton(dialog, IDC_TRANSPARENT_MAP_ON, sel->transparentMapOn);
    }
    // The distance spinner's value comes from the parameter map; here it only gets auto-scaling
    // and a reset value.
    if (Spinner distance{dialog, IDC_DISTANCE_SPIN}) {
        distance->SetAutoScale(TRUE);
        distance->SetResetValue(kDistanceReset);
    }
    enableAngle();
    enableSmoothTypes();
    enableMaterialIds();
    return TRUE;
}

void GradientEdgeDlgProc::interpolationChanged(int32_t RampMarker::* field, int combo, WPARAM wParam,
                                               LPARAM lParam) {
    if (RampMarker* sel = selected()) {
        // Other combo notifications, such as opening the list, return without a repaint.
        if (HIWORD(wParam) != CBN_SELCHANGE) return;
        const LRESULT item = SendDlgItemMessageW(dialog, combo, CB_GETCURSEL, 0, 0);
        sel->*field = item < 0 ? 0 : static_cast<int32_t>(item);
    }
    repaintRamp(wParam, lParam);
    if (map) map->DiscardTexHandle();
}

void GradientEdgeDlgProc::postSubMap(int which) {
    if (!map) return;
    const int i = map->Ramp().SelectedMarkerIndex(MARKER_SELECTED);
    // wParam numbers the sub-map as FindSubTexFromHWND does, so marker 1's transparent map posts
    // 3; lParam carries the map as an MtlBase pointer.
    PostMessageW(map->MaterialEditorWindow(), WM_SUBMAP_BUTTON, static_cast<WPARAM>(2 * i + which),
                 reinterpret_cast<LPARAM>(static_cast<MtlBase*>(map)));
}

INT_PTR GradientEdgeDlgProc::command(WPARAM wParam, LPARAM lParam) {
    RampMarker* sel = selected();
    switch (LOWORD(wParam)) {
    case IDC_SMOOTH_GROUP: enableSmoothTypes(); break;
    case IDC_COMPLANAR: enableAngle(); break;
    case IDC_MATID_ON: enableMaterialIds(); break;
    case IDC_MATID_RANGE: enableRangeIds(checked(IDC_MATID_RANGE)); break;
    case IDC_BASE_MAP_ON:
        if (sel) sel->baseMapOn = checked(IDC_BASE_MAP_ON) ? 1 : 0;
        break;
    case IDC_TRANSPARENT_MAP_ON:
        if (sel) sel->transparentMapOn = checked(IDC_TRANSPARENT_MAP_ON) ? 1 : 0;
        break;
    case IDC_WORLD_UNITS:
        if (sel) {
            linkPosition();
            showPosition(*sel, TRUE);
        }
        break;
    case IDC_IN_RAMP: interpolationChanged(&RampMarker::inInterpolation, IDC_IN_RAMP, wParam, lParam); break;
    case IDC_OUT_RAMP: interpolationChanged(&RampMarker::outInterpolation, IDC_OUT_RAMP, wParam, lParam); break;
    case IDC_BASE_MAP: postSubMap(0); break;
    case IDC_TRANSPARENT_MAP: postSubMap(1); break;
    default: break;
    }
    // Every command returns 0, so the parameter map still processes the controls it binds.
    return 0;
}

INT_PTR GradientEdgeDlgProc::spinnerChanged(WPARAM wParam) {
    RampMarker* sel = selected();
    // Without a selected marker nothing is done, so even a Distance change is not written into the
    // map here.
    if (!sel) return 0;
    const int id = LOWORD(wParam);
    if (id == IDC_DISTANCE_SPIN) {
        // Written straight into the map, so the position in world units follows at once.
        if (Spinner spin{dialog, id}) map->SetDistance(spin->GetFVal());
        showPosition(*sel, FALSE);
    } else if (id == IDC_POSITION_SPIN) {
        if (Spinner spin{dialog, id}) positionTyped(*sel, spin->GetFVal());
    }
    repaintRamp(0, 0);
    return 0;
}

// A typed position takes effect as a drag in the ramp control does: held to the ramp, sorted and
// merged at once. Left for later, the ramp would show markers out of order or two in one place,
// while a save and load sorts and merges them. World units with a Distance of 0 name no place on
// the ramp: the marker stays where it was.
void GradientEdgeDlgProc::positionTyped(RampMarker& sel, float value) {
    const bool world = worldUnits();
    const float distance = map->Distance();
    // A non-finite value, or world units with a Distance of 0 or NaN, only puts the shown position
    // back. For example, world units, Distance 2 and a typed 0.5 give position 0.25.
    if (!std::isfinite(value) || (world && !(distance > 0.0f))) {
        showPosition(sel, FALSE);
        return;
    }
    const float position = ClampRampPosition(world ? value / distance : value);
    sel.position = position;
    GradientRamp& ramp = map->Ramp();
    ramp.SortAndMergeMarkers();
    // When the merge kept the other marker, that one is now the marker being edited.
    if (!ramp.FindMarkerByFlag(MARKER_SELECTED))
        if (RampMarker* kept = ramp.FindMarkerNear(position, MarkerMergeDistance))
            ramp.SelectMarker(static_cast<int>(kept - ramp.markers.data()));
    // The controls are refreshed from whichever marker is selected after the merge.
    if (RampMarker* now = selected()) showMarker(*now, FALSE, FALSE);
}

INT_PTR GradientEdgeDlgProc::colorChanged(WPARAM wParam, LPARAM lParam) {
    if (RampMarker* sel = selected()) {
        // Only the swatch named by the message's control ID is read; the other colour stays as it
        // was.
        if (LOWORD(wParam) == IDC_BASE_SWATCH && baseSwatch) sel->baseColor = baseSwatch->GetAColor();
        if (LOWORD(wParam) == IDC_TRANSPARENT_SWATCH && transparentSwatch)
            sel->transparentColor = transparentSwatch->GetAColor();
    }
    repaintRamp(wParam, lParam);
    return 0;
}

INT_PTR GradientEdgeDlgProc::DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return initDialog(hWnd);
    case WM_PAINT:
        // The flag is set before the reload so a paint caused by the reload does not reload again.
        if (!valid) {
            valid = 1;
            ReloadDialog();
        }
        return 0;
    case WM_DESTROY: ReleaseControls(); return 0;
    case WM_COMMAND: return command(wParam, lParam);
    case CC_SPINNER_CHANGE:
    case CC_SPINNER_BUTTONUP:
    // A typed value confirmed with Enter is handled like a spinner change.
    case WM_CUSTEDIT_ENTER: return spinnerChanged(wParam);
    case CC_COLOR_CHANGE:
    case CC_COLOR_CLOSE: return colorChanged(wParam, lParam);
    case WM_RAMP_MARKER_SELECTED:
        // lParam carries the ramp control's marker; a selection shows every marker control and
        // notifies the swatches.
        if (auto* m = reinterpret_cast<RampMarker*>(lParam)) showMarker(*m, TRUE, FALSE);
        return 0;
    case WM_RAMP_MARKER_MOVED:
        if (auto* m = reinterpret_cast<RampMarker*>(lParam)) showPosition(*m, TRUE);
        return 0;
    default: return 0;
    }
}
