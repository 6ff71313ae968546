/*
 * Drives the shared list rollouts. WM_INITDIALOG binds the Add button, the spinners and the list
 * view to the parameter block, and WM_DESTROY releases them. In between, spinner commits and
 * commands act on the view's selected entries. A derived rollout supplies the view, the pick mode
 * and the spinner table, and hooks in through ShowSelection, OnCommand and AfterWrite.
 */
#include "terrain/entry_list_dlg_proc.h"

#include "plugin/resource.h"

void EntryListDlgProc::InitControls(HWND hWnd) {
    addButton = GetICustButton(GetDlgItem(hWnd, IDC_ADD));
    // A check button, so it can show the pressed state while its pick mode runs.
    addButton->SetType(CBT_CHECK);
    for (size_t i = 0; i < spinners.size(); ++i) spinnerControls[i] = SetUpListSpinner(hWnd, spinners[i]);
    // The attach tells this dialog about the (empty) selection, so the spinners open indeterminate.
    view.Attach(GetDlgItem(hWnd, IDC_LIST), pblock);
    view.ClearSelection();
}

void EntryListDlgProc::ReleaseControls() {
    ReleaseICustButton(addButton);
    for (size_t i = 0; i < spinners.size(); ++i) ReleaseISpinner(spinnerControls[i]);
}

void EntryListDlgProc::ShowSelection(HWND) {
    for (size_t i = 0; i < spinners.size(); ++i) ShowSelectedValue(spinnerControls[i], spinners[i], view);
}

bool EntryListDlgProc::OnMoveCommand(int id) {
    if (id != IDC_UP && id != IDC_DOWN) return false;
    view.MoveSelected(id == IDC_UP ? -1 : +1);
    return true;
}

INT_PTR EntryListDlgProc::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        InitControls(hWnd);
    } else if (msg == WM_DESTROY) {
        ReleaseControls();
    } else if (IsSpinnerCommit(msg)) {
        // A commit from a control that is not in the spinner table yields -1 and is ignored.
        int i = FindListSpinner(spinners, LOWORD(wParam));
        if (i >= 0) {
            WriteSelectedValue(spinnerControls[i], spinners[i], view);
            AfterWrite(spinners[i].param);
        }
    } else if (msg == WM_COMMAND) {
        int id = LOWORD(wParam);
        if (id == IDC_ADD) {
            // These are set each time before the mode starts, so picked nodes go to this rollout's
            // view and button.
            pickMode.view = &view;
            pickMode.button = addButton;
            GetCOREInterface()->SetPickMode(&pickMode);
        } else if (id == IDC_REMOVE) {
            view.RemoveSelected();
        } else if (id == IDC_LIST) {
            ShowSelection(hWnd);
        } else {
            // Every other id, including UP and DW, is passed to the rollout's own handler.
            OnCommand(t, hWnd, id);
        }
    }
    // Always returns FALSE, whether or not the message was handled.
    return FALSE;
}
