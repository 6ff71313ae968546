#include "terrain/uvwmap_list_dlg_proc.h"

#include "plugin/resource.h"

namespace {

// Widths neither clamp nor start at 0: a strip is never narrower than 0.001.
constexpr ListSpinner kSpinners[] = {
    {IDC_MAP_CH_EDIT, IDC_MAP_CH_SPIN, pb_map_ch, false, 2, 99, true},
    {IDC_UVW_WIDTH_EDIT, IDC_UVW_WIDTH_SPIN, pb_uvw_width, true, 0.001f, 1e7f, false},
    {IDC_UVW_ZONE_EDIT, IDC_UVW_ZONE_SPIN, pb_uvw_zone, true, 0.001f, 1e7f, false},
    {IDC_UVW_ANGLE_EDIT, IDC_UVW_ANGLE_SPIN, pb_uvw_angle, true, 0, 360, true},
};

PickUVWMapObjectNode pickUVWMapMode;

}  // namespace

UVWMapListDlgProc::UVWMapListDlgProc() : EntryListDlgProc(uvwView, pickUVWMapMode, kSpinners) {}

void UVWMapListDlgProc::SetThing(ReferenceTarget* m) {
    land = static_cast<LandObject*>(m);
    pblock = land->ParamBlock();
}

void UVWMapListDlgProc::OnCommand(TimeValue t, HWND, int id) {
    if (OnMoveCommand(id) || id != IDC_UPDATE) return;
    land->UpdateUVWMapping(t);
    land->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void UVWMapListDlgProc::AfterWrite(ParamID param) {
    // The outlines drawn in the viewports follow the widths at once; channel and angle wait for
    // "Update".
    if (param == pb_uvw_width || param == pb_uvw_zone) land->BuildUVWOutlines();
}
