// The default handling of window messages.
#include <algorithm>
#include <string_view>
#include "messages.h"
#include "painting.h"
#include "system_metrics.h"
#include "window.h"
#include "window_record.h"

namespace {

// The words of lParam are read as signed, so points left of or above the screen origin stay
// negative. The point is moved into window coordinates and then tested in order: outside the
// window, client area, vertical and horizontal scroll bar strips, caption band, and anything left
// inside the window is border.
LRESULT HitTest(const WindowRecord& w, LPARAM lParam) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const POINT origin = WindowOriginOnScreen(w);
    p.x -= origin.x;
    p.y -= origin.y;
    const RECT window{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    if (!PtInRect(&window, p)) return HTNOWHERE;
    const RECT client = ClientAreaInWindow(w);
    if (PtInRect(&client, p)) return HTCLIENT;
    // The vertical scroll bar is the strip right of the client area within its height; the
    // horizontal one is the strip below it within its width.
    if ((w.style & WS_VSCROLL) && p.x >= client.right && p.y >= client.top && p.y < client.bottom) return HTVSCROLL;
    if ((w.style & WS_HSCROLL) && p.y >= client.bottom && p.x >= client.left && p.x < client.right) return HTHSCROLL;
    // Both bits of WS_CAPTION must be present; the caption is the band of SM_CYCAPTION pixels
    // directly above the client area.
    if ((w.style & WS_CAPTION) == WS_CAPTION && p.y < client.top && p.y >= client.top - GetSystemMetrics(SM_CYCAPTION))
        return HTCAPTION;
    return HTBORDER;
}

}  // namespace

// At most size - 1 characters are copied and the buffer is always terminated; the count returned
// excludes the terminator. With "hello" and size 4 the buffer holds "hel" and 3 is returned.
LRESULT CopyWindowText(std::wstring_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || size == 0) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // A handle with no window record answers 0 to every message.
    WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A name given as an integer resource ID is not taken as the window's text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCHITTEST: return HitTest(*w, lParam);
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        // Null text empties the window's text.
        w->text = text ? text : L"";
        return TRUE;
    }
    case WM_GETTEXT: return CopyWindowText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    // A wheel turned over a child that does not scroll scrolls its parent.
    case WM_MOUSEWHEEL:
        return w->style & WS_CHILD ? SendMessageW(w->parent, Msg, wParam, lParam) : 0;
    default: return 0;
    }
}
