/*
 * Sets up the list rollouts' spinners from their ListSpinner rows and moves values between a
 * spinner and the selected entries of an EntryListView. A caller finds the row for an incoming
 * control with FindListSpinner, which matches either the spinner's or the edit field's ID. It
 * shows the selection's shared value with ShowSelectedValue and writes back through
 * WriteSelectedValue only when IsSpinnerCommit accepts the message.
 */
#include "terrain/list_spinners.h"

ISpinnerControl* SetUpListSpinner(HWND dlg, const ListSpinner& spinner) {
    ISpinnerControl* control = GetISpinner(GetDlgItem(dlg, spinner.spinId));
    if (spinner.isFloat) {
        // Float limits pass as set, while an int spinner gets them truncated toward zero, so 2.0
        // and 256.0 become 2 and 256.
        control->SetLimits(spinner.low, spinner.high, spinner.clamps);
    } else {
        control->SetLimits(static_cast<int>(spinner.low), static_cast<int>(spinner.high), spinner.clamps);
    }
    control->LinkToEdit(GetDlgItem(dlg, spinner.editId), spinner.isFloat ? EDITTYPE_FLOAT : EDITTYPE_INT);
    if (!spinner.clamps) {
        control->SetAutoScale(TRUE);
        control->SetResetValue(1.0f);
    }
    return control;
}

void ShowSelectedValue(ISpinnerControl* control, const ListSpinner& spinner, const EntryListView& view) {
    // Without a common value the number set below is of no account: the spinner shows none.
    if (spinner.isFloat) {
        float value = 0.0f;
        control->SetIndeterminate(!view.GetSelectedValue(spinner.param, value));
        // FALSE sets the value without notifying the dialog, so showing a value is never taken for
        // a user edit.
        control->SetValue(value, FALSE);
    } else {
        int value = 0;
        control->SetIndeterminate(!view.GetSelectedValue(spinner.param, value));
        control->SetValue(value, FALSE);
    }
}

void WriteSelectedValue(ISpinnerControl* control, const ListSpinner& spinner, EntryListView& view) {
    if (spinner.isFloat) {
        // The view's float or int overload is picked by the getter's type, matching the
        // parameter's type in the spinner row.
        view.SetSelectedValue(spinner.param, control->GetFVal());
    } else {
        view.SetSelectedValue(spinner.param, control->GetIVal());
    }
}

int FindListSpinner(std::span<const ListSpinner> spinners, int controlId) {
    for (size_t i = 0; i < spinners.size(); ++i) {
        // The first row with either ID wins, so the spinner and its edit field lead to the same
        // row.
        if (spinners[i].spinId == controlId || spinners[i].editId == controlId) return static_cast<int>(i);
    }
    return -1;
}

bool IsSpinnerCommit(UINT msg) { return msg == CC_SPINNER_BUTTONUP || msg == WM_CUSTEDIT_ENTER; }
