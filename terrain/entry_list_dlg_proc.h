#pragma once
// What the "Platforms", "Insert" and "UVWMap" rollouts share: a list of entries, "Add" with the
// rollout's pick mode, "Remove", and spinners that show and write the selected entries' values.
#include <span>

#include "custom_controls.h"
#include "param_map2.h"
#include "terrain/list_pick_modes.h"
#include "terrain/list_spinners.h"

class EntryListDlgProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A static object: nothing to delete.
    void DeleteThis() override {}
    void SetThing(ReferenceTarget* m) override { pblock = static_cast<IParamBlock2*>(m); }

protected:
    static constexpr int kMaxSpinners = 5;

    EntryListDlgProc(EntryListView& view, ListPickMode& pickMode, std::span<const ListSpinner> spinners)
        : view(view), pickMode(pickMode), spinners(spinners) {}

    void InitControls(HWND hWnd);
    void ReleaseControls();
    // Shows the values of the selected entries; after every possible change of the selection.
    virtual void ShowSelection(HWND hWnd);
    // Commands of the rollout's own controls.
    virtual void OnCommand(TimeValue, HWND, int) {}
    // "UP" and "DW" of the rollouts that order their list; whether id was one of them.
    bool OnMoveCommand(int id);
    // After a spinner wrote param into the selected entries.
    virtual void AfterWrite(ParamID) {}

    IParamBlock2* pblock = nullptr;
    EntryListView& view;
    ISpinnerControl* spinnerControls[kMaxSpinners] = {};
    ICustButton* addButton = nullptr;

private:
    ListPickMode& pickMode;
    std::span<const ListSpinner> spinners;
};
