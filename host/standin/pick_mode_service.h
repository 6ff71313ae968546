#pragma once
// The pick mode running in the viewports, at most one at a time. Every mode that starts is told
// so (EnterMode) and every mode that ends is told so (ExitMode), whoever ends it.
#include "pick_mode.h"

class PickModeService {
public:
    PickModeCallback* Current() const { return mode; }
    // Ends the running mode, then starts `next`. Starting the mode that is already running ends
    // it instead, as a second press of the button that started it does.
    void Set(IObjParam* ip, PickModeCallback* next);
    // Ends the running mode, if any.
    void Clear(IObjParam* ip);

    // A left click at pixel m of the viewport: the mode's hit test and, on a hit, its pick; the
    // mode ends when its pick says so. Whether it hit.
    bool Click(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m);
    // The node chosen by its name in the host's pick dialog, which lists what the mode's filter
    // lets through: it becomes the viewport's one hit and the mode picks it, wherever it lies.
    // Whether the filter took it.
    bool PickByName(IObjParam* ip, ViewExp* vpt, INode* node);
    // A right click in the viewport; the mode ends when it says so.
    void RightClick(IObjParam* ip, ViewExp* vpt);

private:
    // Hands the running mode its pick; ends the mode when the pick says so.
    void Pick(IObjParam* ip, ViewExp* vpt);

    PickModeCallback* mode = nullptr;
};
