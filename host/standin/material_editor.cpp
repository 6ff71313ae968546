/*
 * Shows one material at a time in a popup window, with a sample slot on top and a command panel of
 * rollouts below. Open asks the material for its parameter dialog and hands it EditorParams, whose
 * page calls go to that panel and resize the window. Watch holds a reference on the material, so
 * its change messages reshade the sample. Close undoes Open in a fixed order. EditorProc routes
 * the sub-map message to subMapButton, which lets the subMapAnswerer callback choose the map.
 */
#include "material_editor.h"

#include <algorithm>
#include <utility>
#include "host_strings.h"
#include "mtl_base.h"
#include "texmap.h"
#include "host_window_classes.h"

namespace {

constexpr int kMargin = 4;

}  // namespace

class MaterialEditor::EditorParams : public IMtlParams {
public:
    explicit EditorParams(MaterialEditor& editor) : editor(editor) {}

    TimeValue GetTime() override { return editor.time; }
    void MtlChanged() override { editor.changed(); }
    HWND AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title, LPARAM param,
                       DWORD) override {
        // Each page added or deleted changes the panel's height, so the window is laid out again.
        HWND page = editor.rollouts->AddPage(hInst, dlgTemplate, dlgProc, title, param);
        editor.layout();
        return page;
    }
    void DeleteRollupPage(HWND hRollup) override {
        editor.rollouts->Delete(hRollup);
        editor.layout();
    }

private:
    MaterialEditor& editor;
};

// The editor's reference on the open object. The object's life is not the editor's to end, so
// letting go leaves it as unreferenced as it was before it was opened.
class MaterialEditor::Watch : public ReferenceMaker {
public:
    explicit Watch(MaterialEditor& editor) : editor(editor) {}
    ~Watch() override { Let(); }

    void Hold(MtlBase* mtl) {
        Let();
        ReplaceReference(0, mtl);
    }
    void Let() {
        if (!held) return;
        // A_LOCK_TARGET is set around DeleteReference, so dropping what may be the last reference
        // does not delete the object. Afterwards the flag is cleared only if it was not already
        // set.
        const bool locked = held->TestAFlag(A_LOCK_TARGET);
        held->SetAFlag(A_LOCK_TARGET);
        MtlBase* was = held;
        DeleteReference(0);
        if (!locked) was->ClearAFlag(A_LOCK_TARGET);
    }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return held; }
    void SetReference(int, RefTargetHandle target) override { held = static_cast<MtlBase*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message) override {
        // Only change messages reshade the sample; every other message is acknowledged with no
        // action.
        if (message == REFMSG_CHANGE) editor.sample.Shade(editor.current, editor.time);
        return REF_SUCCEED;
    }

private:
    MaterialEditor& editor;
    MtlBase* held = nullptr;
};

void MaterialEditor::RegisterWindowClass(HINSTANCE host) {
    RegisterHostWindowClass(host, ClassName, EditorProc, GetSysColorBrush(COLOR_BTNFACE));
}

MaterialEditor::MaterialEditor(HWND owner)
    : params(std::make_unique<EditorParams>(*this)), watch(std::make_unique<Watch>(*this)) {
    // this is passed as the creation parameter, so EditorProc can find the editor from WM_NCCREATE
    // on.
    window = CreateWindowExW(0, ClassName, L"Material Editor", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             SampleSize + 2 * kMargin, SampleSize + 2 * kMargin, owner, nullptr, nullptr, this);
    sample.Create(window, kMargin, kMargin, SampleSize);
    rollouts = std::make_unique<CommandPanel>(window, POINT{0, SampleSize + 2 * kMargin});
    rollouts->Window();
    layout();
}

MaterialEditor::~MaterialEditor() {
    Close();
    // The window forgets its owner before it is destroyed, so messages sent during destruction go
    // to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

IMtlParams& MaterialEditor::Params() { return *params; }

const std::vector<CommandPanel::Rollup>& MaterialEditor::Rollups() const { return rollouts->Rollups(); }

bool MaterialEditor::Open(MtlBase* mtl, std::string& error) {
    // Only one material is open at a time. On either failure below, the editor stays closed.
    Close();
    if (!mtl) {
        error = "nothing to open in the material editor";
        return false;
    }
    ParamDlg* made = mtl->CreateParamDlg(window, params.get());
    if (!made) {
        MSTR name;
        mtl->GetClassName(name);
        error = ToUtf8(name) + " shows no dialog in the material editor";
        return false;
    }
    dialog = made;
    current = mtl;
    watch->Hold(mtl);
    sample.Shade(current, time);
    return true;
}

// The rollouts go first, so their procedures hear WM_DESTROY while the dialog still lives; the
// dialog's deletion then finds its rollouts gone.
void MaterialEditor::Close() {
    if (!dialog) return;
    std::vector<HWND> pages;
    // The handles are copied first, because deleting a page changes the list being walked.
    for (const CommandPanel::Rollup& r : rollouts->Rollups()) pages.push_back(r.dialog);
    for (HWND page : pages) rollouts->Delete(page);
    // dialog is cleared before DeleteThis, so a Close reached again during that deletion returns
    // at once.
    std::exchange(dialog, nullptr)->DeleteThis();
    watch->Let();
    current = nullptr;
    layout();
}

void MaterialEditor::SetTime(TimeValue t) {
    time = t;
    if (dialog) dialog->SetTime(t);
    sample.Shade(current, time);
}

void MaterialEditor::changed() {
    // The count rises with every MtlChanged call from the dialog.
    ++changes;
    sample.Shade(current, time);
}

// The user's pick goes into the slot; a cancelled browser leaves it as it was.
void MaterialEditor::subMapButton(int subTexmapIndex, MtlBase* parent) {
    if (!parent || !subMapAnswerer) return;
    // An index outside the parent's sub-map slots is ignored.
    if (subTexmapIndex < 0 || subTexmapIndex >= parent->NumSubTexmaps()) return;
    Texmap* map = subMapAnswerer(parent, subTexmapIndex);
    if (!map) return;
    parent->SetSubTexmap(subTexmapIndex, map);
    sample.Shade(current, time);
}

void MaterialEditor::layout() {
    RECT panel{};
    GetWindowRect(rollouts->Window(), &panel);
    // The window is as wide as the wider of the sample with its margins and the panel. It is tall
    // enough for both, because the panel sits below the sample's bottom margin.
    const int width = std::max<int>(SampleSize + 2 * kMargin, panel.right - panel.left);
    MoveWindow(window, 0, 0, width, SampleSize + 2 * kMargin + panel.bottom - panel.top, TRUE);
}

LRESULT CALLBACK MaterialEditor::EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* editor = WindowOwner<MaterialEditor>(hwnd, msg, lParam);
    // Only SubMapButtonMessage is handled, with wParam as the slot index and lParam as the parent.
    // Every other message, and any message that arrives before an owner is known, goes to
    // DefWindowProcW.
    if (msg != SubMapButtonMessage || !editor) return DefWindowProcW(hwnd, msg, wParam, lParam);
    editor->subMapButton(static_cast<int>(wParam), reinterpret_cast<MtlBase*>(lParam));
    return 0;
}
