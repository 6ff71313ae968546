#pragma once
// Pick modes: while one runs, clicks in a viewport pick scene nodes for whoever started it (a
// rollout's button, typically) instead of selecting them.
#include "ipoint2.h"
#include "view_exp.h"

class IObjParam;
class INode;

// Which nodes a pick mode offers the user.
class PickNodeCallback {
public:
    virtual ~PickNodeCallback() = default;
    virtual BOOL Filter(INode* node) = 0;
};

class PickModeCallback {
public:
    virtual ~PickModeCallback() = default;

    // Whether something pickable lies under the cursor point m of the viewport window; the mode
    // asks the interface (PickNode), which leaves what it found in the viewport's hit list.
    virtual BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) = 0;
    // Picks what the last hit test found; TRUE ends the mode.
    virtual BOOL Pick(IObjParam* ip, ViewExp* vpt) = 0;
    // A right click in a viewport; TRUE ends the mode.
    virtual BOOL RightClick(IObjParam*, ViewExp*) { return FALSE; }
    virtual void EnterMode(IObjParam*) {}
    virtual void ExitMode(IObjParam*) {}
    // The filter the host uses while the mode runs, or null for every node.
    virtual PickNodeCallback* GetFilter() { return nullptr; }
    // Whether one click may pick several nodes at once (by a region).
    virtual BOOL AllowMultiSelect() { return FALSE; }
};
