#pragma once
// The "Splines" rollout: its list, "Add Object" with its pick mode and "Remove". "Base ID:" belongs
// to the parameter map.
#include "custom_controls.h"
#include "param_map2.h"
#include "terrain/spline_list_view.h"

class SplineListDlgProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A static object: nothing to delete.
    void DeleteThis() override {}
    void SetThing(ReferenceTarget* m) override { pblock = static_cast<IParamBlock2*>(m); }

private:
    IParamBlock2* pblock = nullptr;
    SplineListView view;
    ICustButton* addButton = nullptr;
};
