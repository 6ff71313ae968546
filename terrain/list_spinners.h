#pragma once
// The spinners of the list rollouts: each shows the value that the selected entries share and
// writes its value into them when the user lets go of it or presses Enter in its edit field, never
// while it is dragged or typed into.
#include <span>

#include "custom_controls.h"
#include "terrain/entry_list_view.h"

struct ListSpinner {
    int editId;
    int spinId;
    ParamID param;
    bool isFloat;
    float low;
    float high;
    // Whether the limits clamp; those that do not scale themselves and reset to 1.
    bool clamps;
};

// Gets the spinner of the dialog, sets its limits and links it to its edit field.
ISpinnerControl* SetUpListSpinner(HWND dlg, const ListSpinner& spinner);
// Indeterminate exactly when the selected entries share no value.
void ShowSelectedValue(ISpinnerControl* control, const ListSpinner& spinner, const EntryListView& view);
void WriteSelectedValue(ISpinnerControl* control, const ListSpinner& spinner, EntryListView& view);
// The index of the spinner whose spinner or edit field has this control ID; -1 when none has.
int FindListSpinner(std::span<const ListSpinner> spinners, int controlId);
// Whether msg is one of the two messages on which a spinner's value is written.
bool IsSpinnerCommit(UINT msg);
