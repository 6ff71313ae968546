/*
 * Creates pens, brushes and the stock objects, adds them to the GDI object table, and swaps them
 * into a device context's pen, brush and font slots. Stock objects are built together on the first
 * GetStockObject call and carry the stock flag, which makes DeleteObject succeed without removing
 * them. SelectObject keeps each object's count of the slots holding it.
 */
#include "gdi_objects.h"

#include <array>
#include <cwchar>
#include <mutex>
#include <utility>
#include "device_context.h"

namespace {

std::unique_ptr<GdiObject> Pen(bool null, bool dcColour, COLORREF colour) {
    auto pen = std::make_unique<GdiPen>();
    pen->null = null;
    pen->dcColour = dcColour;
    pen->colour = colour;
    return pen;
}

std::unique_ptr<GdiObject> Brush(bool hollow, bool dcColour, COLORREF colour) {
    auto brush = std::make_unique<GdiBrush>();
    brush->hollow = hollow;
    brush->dcColour = dcColour;
    brush->colour = colour;
    return brush;
}

std::unique_ptr<GdiObject> Font(LONG height, LONG weight, const wchar_t* face) {
    auto font = std::make_unique<GdiFont>();
    font->logFont.lfHeight = height;
    font->logFont.lfWeight = weight;
    font->logFont.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(font->logFont.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

std::unique_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH: return Brush(false, false, 0xFFFFFF);
        case LTGRAY_BRUSH: return Brush(false, false, 0xC0C0C0);
        case GRAY_BRUSH: return Brush(false, false, 0x808080);
        case DKGRAY_BRUSH: return Brush(false, false, 0x404040);
        case BLACK_BRUSH: return Brush(false, false, 0x000000);
        case NULL_BRUSH: return Brush(true, false, 0);
        case WHITE_PEN: return Pen(false, false, 0xFFFFFF);
        case BLACK_PEN: return Pen(false, false, 0x000000);
        case NULL_PEN: return Pen(true, false, 0);
        // The font a device context starts with, and the dialog font (8 points at 96 pixels per inch).
        case SYSTEM_FONT: return Font(16, FW_BOLD, L"System");
        case DEFAULT_GUI_FONT: return Font(-11, FW_NORMAL, L"MS Shell Dlg");
        case DC_BRUSH: return Brush(false, true, 0);
        case DC_PEN: return Pen(false, true, 0);
        // Indices between the named ones, such as 9 to 12, have no stock object, so their handle
        // stays null.
        default: return nullptr;
    }
}

}  // namespace

HGDIOBJ WINAPI GetStockObject(int i) {
    constexpr int count = DC_PEN + 1;
    static std::array<HGDIOBJ, count> handles{};
    static std::once_flag made;
    // call_once builds the table once even when several threads ask first; later calls only index
    // it.
    std::call_once(made, [] {
        for (int k = 0; k < count; ++k) {
            if (auto object = MakeStock(k)) {
                object->stock = true;
                handles[k] = AddGdiObject(std::move(object));
            }
        }
    });
    // count is DC_PEN + 1, so only indices 0 to 19 are looked up; any other gives null.
    return i >= 0 && i < count ? handles[i] : nullptr;
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle != PS_SOLID && iStyle != PS_NULL) return nullptr;
    auto pen = std::make_unique<GdiPen>();
    pen->null = iStyle == PS_NULL;
    // A width of 0 or below becomes 1.
    pen->width = cWidth < 1 ? 1 : cWidth;
    pen->colour = color;
    return static_cast<HPEN>(AddGdiObject(std::move(pen)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(AddGdiObject(Brush(false, false, color)));
}

namespace {

template <class T>
HGDIOBJ Swap(T*& slot, T* object) {
    // The object coming in gains a selection and the one going out loses one; reselecting the
    // object already in the slot leaves its count as it was.
    ++object->selections;
    --slot->selections;
    return std::exchange(slot, object);
}

}  // namespace

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = FindDeviceContext(hdc);
    GdiObject* object = FindGdiObject(h);
    if (!dc || !object) return nullptr;
    // The object's dynamic type picks the slot; any other kind, such as a region, falls through to
    // null.
    if (auto* pen = dynamic_cast<GdiPen*>(object)) return Swap(dc->pen, pen);
    if (auto* brush = dynamic_cast<GdiBrush*>(object)) return Swap(dc->brush, brush);
    if (auto* font = dynamic_cast<GdiFont*>(object)) return Swap(dc->font, font);
    return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    const GdiObject* object = FindGdiObject(ho);
    // A stock object is never removed; anything else, known or not, is left to RemoveGdiObject,
    // whose result is returned.
    if (object && object->stock) return TRUE;
    return RemoveGdiObject(ho) ? TRUE : FALSE;
}
