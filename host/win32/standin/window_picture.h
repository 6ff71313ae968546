#pragma once
// What only the stand-in offers: a window as the user sees it, in one picture. The window's frame,
// caption and scroll bars, its client area's pixels and its visible descendants' over them in z
// order (the bottom one first), each clipped to its parent's client area. Where a window never
// painted, what lies behind it shows; where nothing did, the face colour.
#include <string>
#include "pixel_buffer.h"
#include "windows.h"

// The picture of the window; empty for an invalid one.
PixelBuffer ComposeWindow(HWND window);
// Writes that picture as a PNG file through the safe file replacement; false, the old file kept and
// error saying why, on failure. (Defined beside the PNG writer in host/standin/, which the Win32
// stand-in does not reach.)
bool SaveWindowPng(HWND window, const std::string& path, std::string& error);
