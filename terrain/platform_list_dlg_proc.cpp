/*
 * Gives the Platforms rollout its five spinners, two float slopes and three material IDs, and
 * hands the view, the mesh pick mode and the spinner rows to EntryListDlgProc.
 */
#include "terrain/platform_list_dlg_proc.h"

#include "plugin/resource.h"

namespace {

// IDs start at 2 here, narrower than the parameters allow.
constexpr ListSpinner kSpinners[] = {
    {IDC_SLOPE_UP_EDIT, IDC_SLOPE_UP_SPIN, pb_slope_up, true, 5, 85, true},
    {IDC_SLOPE_DOWN_EDIT, IDC_SLOPE_DOWN_SPIN, pb_slope_down, true, 5, 85, true},
    {IDC_BASE_ID_EDIT, IDC_BASE_ID_SPIN, pb_platform_id, false, 2, 256, true},
    {IDC_SLOPEUP_ID_EDIT, IDC_SLOPEUP_ID_SPIN, pb_slopeup_id, false, 2, 256, true},
    {IDC_SLOPEDOWN_ID_EDIT, IDC_SLOPEDOWN_ID_SPIN, pb_slopedown_id, false, 2, 256, true},
};

// One pick mode, offering nodes that IsMeshNode accepts, serves every PlatformListDlgProc built
// here.
PickPlatformObjectNode pickPlatformMode;

}  // namespace

PlatformListDlgProc::PlatformListDlgProc() : EntryListDlgProc(platformView, pickPlatformMode, kSpinners) {}
