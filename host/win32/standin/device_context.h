#pragma once
// A device context's state, and the pixel writes every drawing call ends in: logical coordinates
// moved by the viewport origin, then clipped to the clip rectangle and to the buffer as it is now.
#include <limits>
#include <optional>
#include "gdi_object_table.h"
#include "pixel_buffer.h"

struct DeviceContext {
    PixelBuffer* buffer = nullptr;
    HWND owner = nullptr;
    GdiPen* pen = nullptr;
    GdiBrush* brush = nullptr;
    GdiFont* font = nullptr;
    COLORREF dcPenColour = 0x000000;
    COLORREF dcBrushColour = 0xFFFFFF;
    COLORREF textColour = 0x000000;
    COLORREF backgroundColour = 0xFFFFFF;
    int backgroundMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    POINT origin{0, 0};
    RECT clip{0, 0, std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};  // device pixels

    RECT Clip() const;  // the device pixels drawing may reach: the clip rectangle within the buffer
    // Narrows the clip rectangle to its intersection with the logical rectangle.
    void NarrowClip(const RECT& r);

    // Null for a hollow brush.
    std::optional<COLORREF> FillColour(const GdiBrush& b) const;
    // The selected pen's colour, null for a PS_NULL pen.
    std::optional<COLORREF> PenColour() const;

    bool Inside(int x, int y) const;  // logical point within the clip rectangle
    void Plot(int x, int y, COLORREF c);
    // The pen's square of its width around the logical point.
    void PlotPen(int x, int y, COLORREF c);
    // The logical rectangle [left, right) x [top, bottom), clipped.
    void Fill(RECT r, COLORREF c);
};

// The live device context of that handle, null for any other value.
DeviceContext* FindDeviceContext(HDC dc);
// The brush a drawing call names: an object, or a system colour index plus one.
GdiBrush* FindBrush(HBRUSH brush);
