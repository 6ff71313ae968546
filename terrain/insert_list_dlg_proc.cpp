#include "terrain/insert_list_dlg_proc.h"

#include "plugin/resource.h"

namespace {

constexpr ListSpinner kSpinners[] = {
    {IDC_INSERT_ID_EDIT, IDC_INSERT_ID_SPIN, pb_insert_id, false, 2, 256, true}};

PickInsertObjectNode pickInsertMode;

// The radio button of each insert kind, by kind.
constexpr int kTypeButtons[] = {IDC_KEEP, IDC_SET_ID, IDC_HOLE};

}  // namespace

InsertListDlgProc::InsertListDlgProc() : EntryListDlgProc(insertView, pickInsertMode, kSpinners) {}

void InsertListDlgProc::ShowSelection(HWND hWnd) {
    EntryListDlgProc::ShowSelection(hWnd);
    int type = -1;
    bool common = view.GetSelectedValue(pb_insert_type, type);
    for (int kind = insert_keep; kind <= insert_hole; ++kind) {
        CheckDlgButton(hWnd, kTypeButtons[kind], common && type == kind ? BST_CHECKED : BST_UNCHECKED);
    }
    spinnerControls[0]->Enable(common && type == insert_set_id);
    // Without a common split flag the box keeps what it showed.
    int split = 0;
    if (view.GetSelectedValue(pb_insert_split, split)) CheckDlgButton(hWnd, IDC_SPLIT, split);
}

void InsertListDlgProc::SetType(int type) {
    spinnerControls[0]->Enable(type == insert_set_id);
    view.SetSelectedValue(pb_insert_type, type);
}

void InsertListDlgProc::OnCommand(TimeValue, HWND hWnd, int id) {
    if (OnMoveCommand(id)) return;
    switch (id) {
    case IDC_KEEP: SetType(insert_keep); break;
    case IDC_SET_ID: SetType(insert_set_id); break;
    case IDC_HOLE: SetType(insert_hole); break;
    case IDC_SPLIT:
        view.SetSelectedValue(pb_insert_split, static_cast<int>(IsDlgButtonChecked(hWnd, IDC_SPLIT)));
        break;
    default: break;
    }
}
