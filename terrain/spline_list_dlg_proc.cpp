/*
 * Runs the Splines rollout. On opening it binds the list window and rebuilds the rows from the
 * parameter block with nothing selected. Add starts the shared spline pick mode, aimed at this
 * rollout's view and button, and Remove empties the selected entries.
 */
#include "terrain/spline_list_dlg_proc.h"

#include "plugin/resource.h"
#include "terrain/list_pick_modes.h"

namespace {

PickSplineObjectNode pickSplineMode;

}  // namespace

INT_PTR SplineListDlgProc::DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        addButton = GetICustButton(GetDlgItem(hWnd, IDC_ADD));
        addButton->SetType(CBT_CHECK);
        view.Attach(GetDlgItem(hWnd, IDC_LIST));
        view.Rebuild(pblock);
        // Rebuild carries over the selection of rows kept from an earlier opening; clearing it
        // here makes the rollout open with nothing selected.
        view.ClearSelection();
        break;
    case WM_DESTROY: ReleaseICustButton(addButton); break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ADD:
            // The pick mode is one object for every rollout, so it is pointed at this view and
            // button each time before it starts.
            pickSplineMode.view = &view;
            pickSplineMode.button = addButton;
            GetCOREInterface()->SetPickMode(&pickSplineMode);
            break;
        case IDC_REMOVE: view.RemoveSelected(); break;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}
