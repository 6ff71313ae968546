#pragma once
// The script actions that work a control a step at a time: the left button pressed, the mouse
// moved and the button released, each on its own line (so a drag can pass any points, with Shift
// or Ctrl held as the line says), the choice of a drop-down list's item, and text typed into an
// edit field.
#include <string>
#include "ui_script.h"
#include "windows.h"

// Queues the input of a Press, Move, Release or Choose action on the control, at point p of its
// client area, with the keys flags (MK_SHIFT, MK_CONTROL) held; false with the reason when the
// control cannot take it.
bool QueueControlInput(HWND control, const UiAction& action, POINT p, WPARAM keys, std::string& error);

// Types the action's text into the edit field and presses Enter, running the message loop after
// each. False with the reason when the control is no edit field, the text has a character no key
// types, the field shows other text than was typed (a key typed another character, or the field
// dropped one), or Enter puts other text back although what was typed is no number (a spinner
// refusing it: a spinner shows a number it takes in its own way, rounded or within its limits).
bool TypeIntoField(HWND field, const UiAction& action, std::string& error);
