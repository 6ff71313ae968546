/*
 * Implements the device-context attribute calls on the DeviceContext records that
 * FindDeviceContext returns. The colour getters and setters share two helpers that reach a colour
 * field through a member pointer, so an unknown handle gives CLR_INVALID. The clip is read in
 * device coordinates and shifted by the viewport origin before GetClipBox returns it.
 */
#include "dc_attributes.h"

#include <utility>
#include "device_context.h"
#include "gdi/sys_colors.h"

namespace {

COLORREF Exchange(HDC hdc, COLORREF DeviceContext::*field, COLORREF colour) {
    DeviceContext* dc = FindDeviceContext(hdc);
    // std::exchange gives back the previous colour, which is what the Set functions report.
    return dc ? std::exchange(dc->*field, colour) : CLR_INVALID;
}

COLORREF Read(HDC hdc, COLORREF DeviceContext::*field) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    return dc ? dc->*field : CLR_INVALID;
}

int ClipKind(const RECT& clip) {
    // An empty or inverted rectangle means nothing can be drawn: a clip from x 10 to x 10 reports
    // NULLREGION.
    return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}

}  // namespace

COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &DeviceContext::dcPenColour, color);
}

COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &DeviceContext::dcBrushColour, color);
}

COLORREF WINAPI GetDCPenColor(HDC hdc) {
    return Read(hdc, &DeviceContext::dcPenColour);
}

COLORREF WINAPI GetDCBrushColor(HDC hdc) {
    return Read(hdc, &DeviceContext::dcBrushColour);
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &DeviceContext::textColour, color);
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &DeviceContext::backgroundColour, color);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    return Read(hdc, &DeviceContext::textColour);
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    return Read(hdc, &DeviceContext::backgroundColour);
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDeviceContext(hdc);
    // A mode other than OPAQUE or TRANSPARENT is refused with 0, and the mode stays as it was.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(dc->backgroundMode, mode);
}

int WINAPI GetBkMode(HDC hdc) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    return dc ? dc->backgroundMode : 0;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    DeviceContext* dc = FindDeviceContext(hdc);
    // GDI_ERROR marks an unknown context, because 0 is a valid alignment.
    return dc ? std::exchange(dc->textAlign, align) : GDI_ERROR;
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc) return FALSE;
    // The old origin is reported before it is overwritten.
    if (lppt) *lppt = dc->origin;
    dc->origin = POINT{x, y};
    return TRUE;
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc) return ERROR;
    dc->NarrowClip(RECT{left, top, right, bottom});
    // The result describes the clip after it has been narrowed.
    return ClipKind(dc->Clip());
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lprect) return ERROR;
    const RECT clip = dc->Clip();
    *lprect = RECT{clip.left - dc->origin.x, clip.top - dc->origin.y, clip.right - dc->origin.x,
                   clip.bottom - dc->origin.y};
    return ClipKind(clip);
}

HWND WINAPI WindowFromDC(HDC hDC) {
    const DeviceContext* dc = FindDeviceContext(hDC);
    // Gives the window recorded as the context's owner, or null for an unknown handle.
    return dc ? dc->owner : nullptr;
}
