#pragma once
// Device contexts over pixel buffers: what BeginPaint and GetDC hand out for a window.
#include "pixel_buffer.h"

// A device context that draws into buffer, which must outlive it: the stock black pen, white
// brush and system font selected, the origin at the buffer's top-left pixel, drawing clipped to
// the buffer. owner is the window it belongs to (WindowFromDC), null for none.
HDC CreateBufferDC(PixelBuffer& buffer, HWND owner);
// Ends the device context; the objects selected into it become free to delete.
void DeleteBufferDC(HDC dc);
