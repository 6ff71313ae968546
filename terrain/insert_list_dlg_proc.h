#pragma once
// The "Insert" rollout: the kind of the selected inserts (radio buttons), their split flag and the
// material ID of "Set ID", and the order of the list.
#include "terrain/entry_list_dlg_proc.h"
#include "terrain/insert_list_view.h"

class InsertListDlgProc : public EntryListDlgProc {
public:
    InsertListDlgProc();

private:
    void ShowSelection(HWND hWnd) override;
    void OnCommand(TimeValue t, HWND hWnd, int id) override;
    void SetType(int type);

    InsertListView insertView;
};
