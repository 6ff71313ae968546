#pragma once
// Pictures of windows saved as PNG files, as the app shows a window to the user.
#include <string>
#include "windows.h"

// Writes the window as the user sees it (window_picture.h) through the safe file replacement;
// false, the old file kept and error saying why, on failure.
bool SaveWindowPng(HWND window, const std::string& path, std::string& error);
