#pragma once
// Window texts in the host's string type, for the custom controls' interfaces.
#include "windows.h"
#include "host_types.h"

// Copies the window's text into text, cut to ct characters with the terminator.
void GetControlText(HWND hwnd, MCHAR* text, int ct);
void SetControlText(HWND hwnd, const MCHAR* text);
