/*
 * Handles the Parameters rollout's own messages through one shared instance. It writes the version
 * line when the dialog opens, and on the Generate Surface button it rebuilds the surface of the
 * terrain object given last to SetThing.
 */
#include "terrain/spline_object_dlg_proc.h"

#include <cstdio>

#include "core_interface.h"
#include "plugin/resource.h"
#include "terrain/land_object.h"

namespace {

constexpr const char* kPluginVersion = "1.34";

SplineObjectDlgProc splineObjectDlgProc;

}  // namespace

SplineObjectDlgProc* GetSplineObjectDlgProc() { return &splineObjectDlgProc; }

// The object given last here is the one that Generate Surface acts on.
void SplineObjectDlgProc::SetThing(ReferenceTarget* m) { land = static_cast<LandObject*>(m); }

INT_PTR SplineObjectDlgProc::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        char text[256];
        std::snprintf(text, sizeof text, "Version: %s", kPluginVersion);
        SetDlgItemTextA(hWnd, IDC_VERSION, text);
        break;
    }
    case WM_COMMAND:
        // Any notification from the button runs the command.
        if (LOWORD(wParam) != IDC_GENERATE || !land) break;
        land->GenerateSurface();
        // FOREVER and PART_ALL tell every dependent that all of the object changed at every time,
        // before the viewports are redrawn.
        land->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        GetCOREInterface()->RedrawViews(t, REDRAW_NORMAL);
        break;
    }
    return FALSE;
}
