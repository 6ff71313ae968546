/*
 * Binds the dialog controls of one map to the parameters that name that map, shows their values
 * and writes the user's changes back to the block. Bind walks the descriptor's definitions, makes
 * one Binding per parameter and sets up its spinner or node-pick button. Handle and command route
 * spinner and click messages to write, which converts the control's value to the parameter's float
 * or int type. show reads the block at the current time into each control. Release must run before
 * binding again, since Bind only appends to bindings.
 */
#include "param_controls.h"

#include "core_interface.h"
#include "custom_controls.h"
#include "imtl_params.h"

namespace {

// The pick mode of a node-pick button: the next node clicked in a viewport becomes the value.
class NodePicker : public PickModeCallback {
public:
    NodePicker(IParamBlock2* pb, ParamID id, ICustButton* button) : block(pb), id(id), button(button) {}

    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        return ip->PickNode(hWnd, m) != nullptr;
    }
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override {
        // The node is written at the core interface's time, even for a map of the material editor,
        // and TRUE is returned whether or not a node was hit.
        if (INode* node = vpt->GetClosestHit()) block->SetValue(id, ip->GetTime(), node);
        return TRUE;
    }
    // The check-type button stays pressed while the pick mode is active and is released when it
    // ends.
    void EnterMode(IObjParam*) override { button->SetCheck(TRUE); }
    void ExitMode(IObjParam*) override { button->SetCheck(FALSE); }

private:
    IParamBlock2* block;
    ParamID id;
    ICustButton* button;
};

// The value radio button i of a parameter writes: its own value, or its place in the group.
int radioValue(const ParamUI& ui, std::size_t i) {
    // Example: with radioValues {5, 10} and three buttons, the buttons write 5, 10 and 2.
    return i < ui.radioValues.size() ? ui.radioValues[i] : static_cast<int>(i);
}

}  // namespace

void ParamControls::Bind(HWND dlg) {
    dialog = dlg;
    for (const ParamDef& def : block->GetDesc()->paramdefs) {
        // Parameters without UI, bound to another map, or with no control IDs get no binding;
        // b.def points into the descriptor's paramdefs, so that vector must not change size while
        // bound.
        if (!def.hasUI || def.ui.map != map || def.ui.controlIds.empty()) continue;
        Binding& b = bindings.emplace_back();
        b.def = &def;
        setUp(b);
        show(b);
    }
}

void ParamControls::setUp(Binding& b) {
    const ParamUI& ui = b.def->ui;
    // A spinner needs two IDs, the edit at 0 and the spinner at 1; with fewer, or when the spinner
    // can't be got, b.spinner stays null and show and Handle pass it by.
    if (ui.control == TYPE_SPINNER && ui.controlIds.size() >= 2) {
        b.spinner = GetISpinner(GetDlgItem(dialog, ui.controlIds[1]));
        if (!b.spinner) return;
        b.spinner->LinkToEdit(GetDlgItem(dialog, ui.controlIds[0]), ui.edit);
        if (b.def->hasRange) b.spinner->SetLimits(b.def->rangeLow, b.def->rangeHigh, FALSE);
        if (ui.scale == SPIN_AUTOSCALE) b.spinner->SetAutoScale(TRUE);
        else b.spinner->SetScale(ui.scale);
        b.spinner->SetResetValue(b.def->def);
    } else if (ui.control == TYPE_PICKNODEBUTTON) {
        b.button = GetICustButton(GetDlgItem(dialog, ui.controlIds[0]));
        if (!b.button) return;
        b.button->SetType(CBT_CHECK);
        MCHAR caption[256];
        b.button->GetText(caption, 256);
        b.caption = caption;
        // The caption is kept so show can restore it when no node is held; check boxes and radio
        // buttons need no set-up and are reached by their IDs.
        b.picker = std::make_unique<NodePicker>(block, b.def->id, b.button);
    }
}

void ParamControls::Release() {
    for (Binding& b : bindings) {
        // The pick mode is ended before clear destroys the picker, so the core interface is not
        // left with a pointer to a deleted callback.
        if (b.picker && ip->GetCurPickMode() == b.picker.get()) ip->ClearPickMode();
        if (b.spinner) ReleaseISpinner(b.spinner);
        if (b.button) ReleaseICustButton(b.button);
    }
    bindings.clear();
    // A null dialog tells SetBlock there is nothing to bind again.
    dialog = nullptr;
}

void ParamControls::ShowAll() {
    for (Binding& b : bindings) show(b);
}

// Bound again from the start: a node-pick button's pick mode writes the block it was made for.
void ParamControls::SetBlock(IParamBlock2* pb) {
    // Saved first because Release clears dialog.
    const HWND bound = dialog;
    Release();
    block = pb;
    if (bound) Bind(bound);
}

void ParamControls::Show(ParamID id) {
    for (Binding& b : bindings)
        if (b.def->id == id) show(b);
}

void ParamControls::show(Binding& b) {
    const ParamDef& def = *b.def;
    const TimeValue t = time();
    const bool isFloat = BaseType(def.type) == TYPE_FLOAT;
    switch (def.ui.control) {
    case TYPE_SPINNER:
        if (!b.spinner) return;
        if (isFloat) b.spinner->SetValue(block->GetFloat(def.id, t), FALSE);
        else b.spinner->SetValue(block->GetInt(def.id, t), FALSE);
        return;
    case TYPE_SINGLECHEKBOX:
        // Any nonzero value checks the box.
        CheckDlgButton(dialog, def.ui.controlIds[0], block->GetInt(def.id, t) ? BST_CHECKED : BST_UNCHECKED);
        return;
    case TYPE_RADIO: {
        const int value = block->GetInt(def.id, t);
        // Only the button whose value equals the parameter is checked; when none matches, every
        // button is cleared.
        for (std::size_t i = 0; i < def.ui.controlIds.size(); ++i)
            CheckDlgButton(dialog, def.ui.controlIds[i], radioValue(def.ui, i) == value ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    case TYPE_PICKNODEBUTTON:
        if (!b.button) return;
        if (INode* node = block->GetINode(def.id, t)) b.button->SetText(node->GetName());
        else b.button->SetText(b.caption.c_str());
        return;
    // Colour swatches, texture-map buttons and any other control show nothing.
    default:
        return;
    }
}

void ParamControls::Handle(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == CC_SPINNER_CHANGE) {
        // LOWORD(wParam) is the spinner's control ID; controlIds[1] exists because a spinner is
        // only set up with at least two IDs, and an int spinner's value travels as float for write
        // to cast back.
        for (Binding& b : bindings)
            if (b.spinner && b.def->ui.controlIds[1] == LOWORD(wParam))
                write(*b.def, BaseType(b.def->type) == TYPE_FLOAT ? b.spinner->GetFVal()
                                                                  : static_cast<float>(b.spinner->GetIVal()));
    } else if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        command(LOWORD(wParam));
    }
}

void ParamControls::command(int id) {
    for (Binding& b : bindings) {
        const ParamUI& ui = b.def->ui;
        // Every binding and every button with this ID is handled; the search does not stop at the
        // first match.
        for (std::size_t i = 0; i < ui.controlIds.size(); ++i) {
            if (ui.controlIds[i] != id) continue;
            if (ui.control == TYPE_SINGLECHEKBOX) {
                write(*b.def, IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1.0f : 0.0f);
            } else if (ui.control == TYPE_RADIO) {
                write(*b.def, static_cast<float>(radioValue(ui, i)));
            } else if (ui.control == TYPE_PICKNODEBUTTON && b.picker) {
                // EnterMode then checks the button, and the node is written only when one is
                // picked.
                ip->SetPickMode(b.picker.get());
            }
        }
    }
}

void ParamControls::write(const ParamDef& def, float v) {
    const TimeValue t = time();
    // Example: radio value 3 arrives as 3.0f and is stored as int 3; bools and ints both take the
    // int path.
    if (BaseType(def.type) == TYPE_FLOAT) block->SetValue(def.id, t, v);
    else block->SetValue(def.id, t, static_cast<int>(v));
}

TimeValue ParamControls::time() { return imp ? imp->GetTime() : ip->GetTime(); }
