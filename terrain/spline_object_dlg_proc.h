#pragma once
// The "Parameters" rollout's own handling: the version line, and the "Generate Surface" button,
// after which the host hears of the change and the viewports are redrawn, whatever came of it.
#include <windows.h>
#include "class_desc.h"

class LandObject;

class SplineObjectDlgProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // One static instance serves every terrain object: nothing to delete.
    void DeleteThis() override {}
    void SetThing(ReferenceTarget* m) override;

private:
    LandObject* land = nullptr;
};

// The one instance, which the terrain's "Parameters" rollout names.
SplineObjectDlgProc* GetSplineObjectDlgProc();
