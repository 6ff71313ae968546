/*
 * Runs the rollout of a StdTexOutput in the material editor. The constructor asks the editor to
 * add the rollup page, with this object as its parameter. DialogProc stores that pointer in the
 * window at WM_INITDIALOG and routes every later message to handle. handle sets up the spinner,
 * writes spinner and checkbox changes into the output and reports them through changed, while
 * ReloadDialog copies the output's values back into the controls. WM_NCDESTROY clears the stored
 * pointer and rollout, so DeleteThis does not remove a page that is already gone.
 */
#include "texture_output_dlg.h"

#include "custom_controls.h"
#include "host_resource.h"
#include "host_strings.h"
#include "imtl_params.h"
#include "loader.h"
#include "texture_output.h"

namespace {

// The level's range: a negative amount inverts, a large one brightens past white.
constexpr float kMaxAmount = 1000.0f;

// Passes the address of a function in this module, so the module found is the one holding the
// dialog template and strings.
HINSTANCE hostModule() { return ModuleHandleOf(reinterpret_cast<const void*>(&hostModule)); }

}  // namespace

StdTexOutputDlg::StdTexOutputDlg(StdTexOutput* output, IMtlParams* imp) : output(output), imp(imp) {
    // The template is named by its integer resource ID packed into a string pointer, a form the
    // resource API accepts.
    const auto* dialog = reinterpret_cast<const MCHAR*>(static_cast<UINT_PTR>(IDD_TEXOUT));
    const MSTR title = LoadResourceMSTR(hostModule(), IDS_TEXOUT_TITLE);
    imp->AddRollupPage(hostModule(), dialog, DialogProc, title.c_str(), reinterpret_cast<LPARAM>(this));
}

Class_ID StdTexOutputDlg::ClassID() { return STDTEXOUT_CLASS_ID; }

void StdTexOutputDlg::SetThing(ReferenceTarget* m) {
    // A null target or one of another class is ignored, and the current output stays.
    if (!m || m->ClassID() != STDTEXOUT_CLASS_ID) return;
    output = static_cast<StdTexOutput*>(m);
    ReloadDialog();
}

ReferenceTarget* StdTexOutputDlg::GetThing() { return output; }

void StdTexOutputDlg::ReloadDialog() {
    if (!rollout) return;
    if (ISpinnerControl* spin = GetISpinner(GetDlgItem(rollout, IDC_OUTPUT_AMOUNT_SPIN))) {
        spin->SetValue(output->GetOutputLevel(imp->GetTime()), FALSE);
        ReleaseISpinner(spin);
    }
    CheckDlgButton(rollout, IDC_OUTPUT_INVERT, output->GetInvert() ? BST_CHECKED : BST_UNCHECKED);
}

void StdTexOutputDlg::DeleteThis() {
    if (rollout) imp->DeleteRollupPage(rollout);
    delete this;
}

INT_PTR CALLBACK StdTexOutputDlg::DialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_INITDIALOG find no pointer and get FALSE.
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
    auto* dlg = reinterpret_cast<StdTexOutputDlg*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    return dlg ? dlg->handle(hDlg, msg, wParam) : FALSE;
}

INT_PTR StdTexOutputDlg::handle(HWND hDlg, UINT msg, WPARAM wParam) {
    switch (msg) {
    case WM_INITDIALOG:
        rollout = hDlg;
        if (ISpinnerControl* spin = GetISpinner(GetDlgItem(hDlg, IDC_OUTPUT_AMOUNT_SPIN))) {
            spin->LinkToEdit(GetDlgItem(hDlg, IDC_OUTPUT_AMOUNT_EDIT), EDITTYPE_FLOAT);
            spin->SetLimits(-kMaxAmount, kMaxAmount, FALSE);
            spin->SetScale(0.01f);
            ReleaseISpinner(spin);
        }
        ReloadDialog();
        return TRUE;
    case CC_SPINNER_CHANGE:
        if (LOWORD(wParam) != IDC_OUTPUT_AMOUNT_SPIN) return FALSE;
        if (ISpinnerControl* spin = GetISpinner(GetDlgItem(hDlg, IDC_OUTPUT_AMOUNT_SPIN))) {
            output->SetOutputLevel(imp->GetTime(), spin->GetFVal());
            ReleaseISpinner(spin);
        }
        changed();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_OUTPUT_INVERT) return FALSE;
        output->SetInvert(IsDlgButtonChecked(hDlg, IDC_OUTPUT_INVERT) == BST_CHECKED);
        changed();
        return TRUE;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hDlg, DWLP_USER, 0);
        rollout = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void StdTexOutputDlg::changed() {
    output->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    imp->MtlChanged();
}
