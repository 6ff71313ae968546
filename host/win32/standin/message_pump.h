#pragma once
// What only the stand-in offers: running the user-interface thread's queue dry, as a host's message
// loop does between the user's actions.
#include "windows.h"

// Translates and dispatches every message the queue hands out, WM_PAINT included, until it has
// none left; returns how many it dispatched. A WM_QUIT stops it and stays with the caller: true in
// *quit when it came.
int PumpMessages(bool* quit = nullptr);
