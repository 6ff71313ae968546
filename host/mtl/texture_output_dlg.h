#pragma once
// The material-editor rollout of the host's texture output: the output amount (the level) and
// the invert switch. The map that owns the output attaches the dialog to its master dialog and
// hands it the output when the editor moves to another map.
#include "param_dlg.h"

class IMtlParams;
class StdTexOutput;

class StdTexOutputDlg : public ParamDlg {
public:
    StdTexOutputDlg(StdTexOutput* output, IMtlParams* imp);

    Class_ID ClassID() override;
    // Another output of the host's class; anything else is refused.
    void SetThing(ReferenceTarget* m) override;
    ReferenceTarget* GetThing() override;
    // The output is not animated: only the display is brought up to date.
    void SetTime(TimeValue) override { ReloadDialog(); }
    void ReloadDialog() override;
    // Closes the rollout when the editor has not destroyed it yet.
    void DeleteThis() override;
    void ActivateDlg(BOOL) override {}

private:
    ~StdTexOutputDlg() override = default;
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(HWND hDlg, UINT msg, WPARAM wParam);
    // The output changed: its owner and the editor's sample hear of it.
    void changed();

    StdTexOutput* output;
    IMtlParams* imp;
    HWND rollout = nullptr;
};
