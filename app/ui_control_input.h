#pragma once
// The script actions that work a control a step at a time: the left button pressed, the mouse
// moved and the button released, each on its own line (so a drag can pass any points, with Shift
// or Ctrl held as the line says), and the choice of a drop-down list's item.
#include <string>
#include "ui_script.h"
#include "windows.h"

// Queues the input of a Press, Move, Release or Choose action on the control, at point p of its
// client area, with the keys flags (MK_SHIFT, MK_CONTROL) held; false with the reason when the
// control cannot take it.
bool QueueControlInput(HWND control, const UiAction& action, POINT p, WPARAM keys, std::string& error);
