/*
 * Forwards the core interface's progress, rollup and scene-reset calls to the host's services, and
 * keeps the one host of the process.
 */
#include "host_interface.h"

#include <string>
#include "host_strings.h"

BOOL HostInterface::ProgressStartW(const wchar_t* title, BOOL, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    // A null title is read as an empty one before conversion.
    return progress.Start(ToMSTR(std::wstring(title ? title : L"")), fn, arg);
}

BOOL HostInterface::ProgressStart(const MCHAR* title, BOOL, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    return progress.Start(title ? title : _M(""), fn, arg);
}

HWND HostInterface::AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                                  LPARAM param, DWORD) {
    return panel.AddPage(hInst, dlgTemplate, dlgProc, title, param);
}

void HostInterface::ResetScene() {
    // The pick mode ends before the scene goes, so it never holds nodes of the old scene.
    // ReplaceScene keeps the same order but leaves a pending cancel as it is.
    pickModes.Clear(this);
    scene.Reset();
    progress.SetCancel(FALSE);
}

void HostInterface::ReplaceScene(std::unique_ptr<INode> newRoot) {
    pickModes.Clear(this);
    scene.Replace(std::move(newRoot));
}

HostInterface& TheHost() {
    // Made on the first call and kept until the process exits.
    static HostInterface host;
    return host;
}

Interface* GetCOREInterface() { return &TheHost(); }
