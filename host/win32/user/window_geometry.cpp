// Where windows lie: their rectangles, client areas and the mapping between coordinate systems.
#include <algorithm>
#include "messages.h"
#include "painting.h"
#include "system_metrics.h"
#include "window.h"
#include "window_record.h"

namespace {

// The frame width on each side: a sizing frame, a dialog frame or a thin border, then the edges.
int FrameWidth(const WindowRecord& w) {
    // Only one frame kind counts, with a thick frame taking precedence over a dialog frame and
    // that over a border; the edge styles add on top. For example, WS_THICKFRAME | WS_BORDER with
    // WS_EX_CLIENTEDGE gives SM_CXFRAME + SM_CXEDGE, and the border is not counted.
    int width = 0;
    if (w.style & WS_THICKFRAME) width = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) width = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.style & WS_BORDER) width = GetSystemMetrics(SM_CXBORDER);
    if (w.exStyle & WS_EX_CLIENTEDGE) width += GetSystemMetrics(SM_CXEDGE);
    if (w.exStyle & WS_EX_STATICEDGE) width += GetSystemMetrics(SM_CXBORDER);
    return width;
}

// Sends WM_SIZE and WM_MOVE for what changed and redraws a resized window.
void ApplyRect(HWND hwnd, const RECT& rect, bool redraw) {
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    // Client sizes are compared, not window sizes, so WM_SIZE only goes out when the client area
    // changes. A window already narrower than its frame that goes from 5 to 8 pixels wide has a
    // client width of 0 both times and gets no WM_SIZE.
    const SIZE oldSize = ClientSize(*w);
    const POINT oldPlace{w->rect.left, w->rect.top};
    w->rect = rect;
    const SIZE size = ClientSize(*w);
    const bool moved = oldPlace.x != rect.left || oldPlace.y != rect.top;
    const bool resized = oldSize.cx != size.cx || oldSize.cy != size.cy;
    if (resized) {
        // The window is invalidated before WM_SIZE is sent, so the procedure already sees the new
        // update area while handling the message.
        WindowSizeChanged(*w, redraw);
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    }
    // The window procedure ran during WM_SIZE and may have destroyed the window; looking the
    // record up again skips WM_MOVE for a handle that no longer names a live window instead of
    // using the old pointer.
    if (moved && (w = FindWindowRecord(hwnd))) {
        const RECT area = ClientAreaInWindow(*w);
        // WM_MOVE carries the client area's origin in parent coordinates. For example, a window at
        // (100, 50) with a frame of 4 and a caption of 20 reports (104, 74).
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + area.left, w->rect.top + area.top));
    }
}

}  // namespace

RECT ClientAreaInWindow(const WindowRecord& w) {
    const int frame = FrameWidth(w);
    RECT area{frame, frame, w.rect.right - w.rect.left - frame, w.rect.bottom - w.rect.top - frame};
    // WS_CAPTION is two bits (WS_BORDER | WS_DLGFRAME), and both must be set; a window with
    // WS_BORDER alone gets no caption height.
    if ((w.style & WS_CAPTION) == WS_CAPTION) area.top += GetSystemMetrics(SM_CYCAPTION);
    if (w.style & WS_VSCROLL) area.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) area.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // The client area is clamped to zero size instead of going negative. If SM_CXVSCROLL were 17,
    // a 10-pixel-wide window with a frame of 4 would get right = 10 - 4 - 17 = -11, clamped to 4,
    // for a width of 0.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

POINT WindowOriginOnScreen(const WindowRecord& w) {
    POINT origin{w.rect.left, w.rect.top};
    // Only a child's rect is relative to its parent's client area. For a top-level window the
    // parent field holds the owner, and rect is already in screen coordinates, so nothing is
    // added.
    if (w.style & WS_CHILD) {
        // This recurses up the parent chain through ClientOriginOnScreen; a parent that is gone
        // leaves the origin in parent coordinates.
        if (const WindowRecord* parent = FindWindowRecord(w.parent)) {
            const POINT parentClient = ClientOriginOnScreen(*parent);
            origin.x += parentClient.x;
            origin.y += parentClient.y;
        }
    }
    return origin;
}

POINT ClientOriginOnScreen(const WindowRecord& w) {
    const POINT origin = WindowOriginOnScreen(w);
    const RECT area = ClientAreaInWindow(w);
    return {origin.x + area.left, origin.y + area.top};
}

SIZE ClientSize(const WindowRecord& w) {
    const RECT area = ClientAreaInWindow(w);
    return {area.right - area.left, area.bottom - area.top};
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    if (!IsWindow(hWnd)) return FALSE;
    // Negative sizes become zero; right and bottom are exclusive, so X + width is the first column
    // outside.
    ApplyRect(hWnd, {X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)}, bRepaint);
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    RECT rect = w->rect;
    // OffsetRect moves both corners, so the old size is kept when only the place changes.
    if (!(uFlags & SWP_NOMOVE)) OffsetRect(&rect, X - rect.left, Y - rect.top);
    if (!(uFlags & SWP_NOSIZE)) {
        // The new size is measured from the left and top just set, so a combined move and resize
        // ends at X + cx.
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    // Z order is changed only for children, because only they sit in a parent's sibling list,
    // which is kept top first.
    if (!(uFlags & SWP_NOZORDER) && (w->style & WS_CHILD)) {
        if (WindowRecord* parent = FindWindowRecord(w->parent)) {
            std::vector<HWND>& siblings = parent->children;
            // The window is removed first so that it cannot be found as its own insert-after
            // position and is never listed twice.
            std::erase(siblings, hWnd);
            auto after = std::find(siblings.begin(), siblings.end(), hWndInsertAfter);
            // HWND_TOP is null and goes to the front, which is the top. HWND_BOTTOM, or a handle
            // that is not a sibling, goes to the end.
            if (hWndInsertAfter == HWND_TOP) siblings.insert(siblings.begin(), hWnd);
            else if (hWndInsertAfter == HWND_BOTTOM || after == siblings.end()) siblings.push_back(hWnd);
            else siblings.insert(after + 1, hWnd);
        }
    }
    ApplyRect(hWnd, rect, !(uFlags & SWP_NOREDRAW));
    // Showing and hiding come after the move, so a window is shown at its new place; SW_SHOWNA
    // shows it without activating it.
    if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, SW_SHOWNA);
    if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w || !lpRect) return FALSE;
    const SIZE size = ClientSize(*w);
    *lpRect = {0, 0, size.cx, size.cy};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w || !lpRect) return FALSE;
    const POINT origin = WindowOriginOnScreen(*w);
    *lpRect = {origin.x, origin.y, origin.x + w->rect.right - w->rect.left, origin.y + w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w || !lpPoint) return FALSE;
    const POINT origin = ClientOriginOnScreen(*w);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w || !lpPoint) return FALSE;
    const POINT origin = ClientOriginOnScreen(*w);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    POINT from{0, 0}, to{0, 0};
    // A null window stands for the screen, whose origin is (0, 0). For example, mapping from a
    // client area at screen (110, 80) to one at (10, 20) gives dx = 100 and dy = 60, so (5, 5)
    // becomes (105, 65).
    if (hWndFrom && !ClientToScreen(hWndFrom, &from)) return 0;
    if (hWndTo && !ClientToScreen(hWndTo, &to)) return 0;
    const int dx = from.x - to.x, dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // MAKELONG cuts each offset to 16 bits, so a negative offset comes back as its
    // two's-complement low word.
    return MAKELONG(dx, dy);
}

HWND WINAPI WindowFromPoint(POINT Point) {
    // The newest top-level window lies on top.
    const std::vector<HWND> topLevel = TopLevelWindows();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        RECT rect;
        if (!IsWindowVisible(*it) || !GetWindowRect(*it, &rect) || !PtInRect(&rect, Point)) continue;
        // A disabled top-level window over the point stops the search, so the result is null
        // rather than a window beneath it.
        if (!IsWindowEnabled(*it)) return nullptr;
        // Down through the children in z order; a disabled child leaves the point to its parent.
        HWND found = *it;
        for (bool deeper = true; deeper;) {
            deeper = false;
            const WindowRecord* w = FindWindowRecord(found);
            // Children are stored top first, so the first child that holds the point is the
            // topmost one.
            for (HWND child : w->children) {
                if (!IsWindowVisible(child) || !GetWindowRect(child, &rect) || !PtInRect(&rect, Point)) continue;
                if (IsWindowEnabled(child)) {
                    found = child;
                    deeper = true;
                }
                break;
            }
        }
        return found;
    }
    return nullptr;
}

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (!lprc) return FALSE;
    *lprc = {xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc) {
    // A null pointer counts as empty, as does a zero or negative width or height.
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top ? TRUE : FALSE;
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt) {
    // Right and bottom are exclusive, so a point at x == right lies outside.
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom ? TRUE : FALSE;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    *lprc = {lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy};
    return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    *lprcDst = IsRectEmpty(&r) ? RECT{} : r;
    return !IsRectEmpty(&r);
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    // Empty inputs are ignored, so the union of (0,0,0,0) and (5,5,10,10) is (5,5,10,10), not
    // (0,0,10,10).
    if (IsRectEmpty(lprcSrc1)) *lprcDst = IsRectEmpty(lprcSrc2) ? RECT{} : *lprcSrc2;
    else if (IsRectEmpty(lprcSrc2)) *lprcDst = *lprcSrc1;
    else
        *lprcDst = {std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return !IsRectEmpty(lprcDst);
}

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL, DWORD dwExStyle) {
    if (!lpRect) return FALSE;
    // A window of no size shows how far its client area lies from each edge.
    WindowRecord probe;
    // Scroll bars are cleared so the result adds only frame and caption. For WS_OVERLAPPEDWINDOW
    // with frame f and caption c, the area is (f, f+c, 1000-f, 1000-f), so a client rectangle
    // (0,0,200,100) becomes (-f, -f-c, 200+f, 100+f).
    probe.style = dwStyle & ~(WS_VSCROLL | WS_HSCROLL);
    probe.exStyle = dwExStyle;
    // The 1000-pixel probe leaves room for the insets, so the clamp in ClientAreaInWindow does not
    // shorten them as long as the borders and caption take less than that.
    probe.rect = {0, 0, 1000, 1000};
    const RECT area = ClientAreaInWindow(probe);
    *lpRect = {lpRect->left - area.left, lpRect->top - area.top, lpRect->right + (1000 - area.right),
               lpRect->bottom + (1000 - area.bottom)};
    return TRUE;
}
