#pragma once
// The "UVWMap" rollout: channel, outline, width and angle of the selected strips, the order of the
// list, and "Update", which lays the mapping on the stored mesh again. The "Global" group belongs
// to the parameter map.
#include "terrain/entry_list_dlg_proc.h"
#include "terrain/land_object.h"
#include "terrain/uvwmap_list_view.h"

class UVWMapListDlgProc : public EntryListDlgProc {
public:
    UVWMapListDlgProc();
    // Handed the terrain object itself, not its block.
    void SetThing(ReferenceTarget* m) override;

private:
    void OnCommand(TimeValue t, HWND hWnd, int id) override;
    void AfterWrite(ParamID param) override;

    LandObject* land = nullptr;
    UVWMapListView uvwView;
};
