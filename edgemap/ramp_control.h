#pragma once
// The ramp control: a child window of class "CustGradientRamp" in the texture map's dialog that
// shows the colour ramp and lets the user add, select, drag, duplicate and remove markers with the
// mouse. It keeps no state of its own: the selection and the drag are the markers' flags, and the
// window's user-data slot holds the interface that ties it to the ramp.
//
// It tells its parent with posted messages, wParam the control window and lParam a pointer into
// the ramp's marker array (or null). Posted messages are handed out before the control's next
// input, so the pointer is current when the parent handles it; the parent must not keep it.
#include <windows.h>
#include "custom_controls.h"
#include "edgemap/gradient_ramp.h"

// After a press ends and after a right-click removal: the selected marker.
constexpr UINT WM_RAMP_MARKER_SELECTED = WM_USER + 4;
// After every move of a dragged marker: that marker after re-sorting, null when it merged away.
constexpr UINT WM_RAMP_MARKER_MOVED = WM_USER + 5;
// Posted by the parent to have the control repaint the ramp.
constexpr UINT WM_RAMP_REDRAW = WM_USER;

// Ties a control window to the ramp it edits; deleting it destroys the window.
class IGradientRamp : public ICustomControl {
public:
    // Stores itself in the window's user-data slot.
    IGradientRamp(HWND window, GradientRamp* ramp);
    ~IGradientRamp() override;
    HWND GetHwnd() override { return window; }
    // The control is always live: the dialog greys nothing in it.
    void Enable(BOOL) override {}
    void Disable() override {}
    BOOL IsEnabled() override { return TRUE; }
    void EnableInput(BOOL) override {}
    void ShowHint(bool, const MCHAR*) override {}

    HWND window;
    GradientRamp* ramp;  // the texture map's; not owned
};

LRESULT CALLBACK GradientRampWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The interface kept in the window's slot (GWLP_USERDATA), or null.
IGradientRamp* RampFromWindow(HWND window, int slot);
