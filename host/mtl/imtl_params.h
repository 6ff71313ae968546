#pragma once
// The material editor's side of an open material or map dialog: the editor's time, its change
// notification (the sample slot shades again) and its rollouts, stacked as the command panel
// stacks an object's.
#include "host_types.h"
#include "interface_server.h"
#include "windows.h"

class IMtlParams : public InterfaceServer {
public:
    virtual TimeValue GetTime() = 0;
    // Something the editor shows of the material changed.
    virtual void MtlChanged() = 0;
    // A rollout made from the dialog template of hInst (MAKEINTRESOURCE or a name) with dlgProc,
    // which gets param with WM_INITDIALOG, below the editor's rollouts already open; its dialog
    // window, or null when the template cannot be made.
    virtual HWND AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                               LPARAM param = 0, DWORD flags = 0) = 0;
    virtual void DeleteRollupPage(HWND hRollup) = 0;
};
