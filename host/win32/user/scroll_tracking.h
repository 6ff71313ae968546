#pragma once
// A click on a window's scroll bar starts a tracking that takes the mouse input until the button
// is released, as Windows' own tracking loop would take it out of the queue.
#include "input_queue.h"

// Starts tracking the bar (SB_VERT or SB_HORZ) of the window under a button press at the point.
void StartScrollTracking(HWND hwnd, int bar, POINT screen);
// While a tracking runs, it takes mouse input and answers true.
bool TrackScrollInput(const InputEvent& event);
