/*
 * Tracks what each window must repaint. Each window record holds an update rectangle in client
 * coordinates, which is the bounding box of every invalidation since the last validation, plus a
 * flag asking for the background to be erased. Invalidate and Validate walk the child lists
 * according to the Children rule. NextWindowToPaint lets the message queue find, depth first, a
 * visible window with a non-empty update rectangle, testing each parent before its children.
 * UpdateWindow and RedrawWindow instead send WM_PAINT at once through SendMessageW.
 */
#include "painting.h"

#include "messages.h"
#include "window.h"
#include "window_record.h"

namespace {

// Default follows each window's WS_CLIPCHILDREN, All always includes the children, and None never
// does.
enum class Children { Default, All, None };

bool IncludesChildren(const WindowRecord& w, Children children) {
    return children == Children::All || (children == Children::Default && !(w.style & WS_CLIPCHILDREN));
}

void Invalidate(HWND hwnd, const RECT* rect, bool erase, Children children) {
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    const SIZE size = ClientSize(*w);
    const RECT client{0, 0, size.cx, size.cy};
    RECT area;
    // The area is clipped to the client rectangle, and an area that falls entirely outside changes
    // nothing. On a 100×50 client, -10,-10,5,5 becomes 0,0,5,5.
    if (!IntersectRect(&area, rect ? rect : &client, &client)) return;
    // Two small areas in opposite corners union into a rectangle that covers the whole client.
    UnionRect(&w->update, &w->update, &area);
    w->eraseBackground |= erase;
    if (!IncludesChildren(*w, children)) return;
    for (HWND child : std::vector<HWND>(w->children)) {
        POINT offset{0, 0};
        // This maps the parent's client origin into the child's coordinates. For a child at 20,10,
        // the parent area 0,0,30,30 becomes -20,-10,10,20, and the recursive call then clips it to
        // the child's client.
        MapWindowPoints(hwnd, child, &offset, 1);
        RECT inChild = area;
        OffsetRect(&inChild, offset.x, offset.y);
        // All stays All further down. Every other rule becomes Default, so each child's own
        // WS_CLIPCHILDREN decides for its children.
        Invalidate(child, &inChild, erase, children == Children::All ? Children::All : Children::Default);
    }
}

void Validate(HWND hwnd, const RECT* rect, Children children) {
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    const RECT& u = w->update;
    // A rectangle that does not cover the whole update rectangle leaves it unchanged, because one
    // rectangle cannot hold what would remain.
    if (!rect || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom)) {
        w->update = {};
        w->eraseBackground = false;
    }
    // Children are validated only under All, and then completely.
    if (children != Children::All) return;
    for (HWND child : std::vector<HWND>(w->children)) Validate(child, nullptr, children);
}

bool NeedsPaint(HWND hwnd) {
    const WindowRecord* w = FindWindowRecord(hwnd);
    return w && !IsRectEmpty(&w->update) && IsWindowVisible(hwnd);
}

HWND FirstToPaint(HWND hwnd) {
    if (NeedsPaint(hwnd)) return hwnd;
    const WindowRecord* w = FindWindowRecord(hwnd);
    // A hidden window hides all its descendants, so the search below it stops.
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    for (HWND child : w->children)
        if (HWND found = FirstToPaint(child)) return found;
    return nullptr;
}

// This sends WM_PAINT directly and does not validate afterwards, unlike DispatchMessageW. An
// update region the handler leaves stays for the message queue. The child list is copied because a
// paint handler may change it.
void PaintNow(HWND hwnd, bool withChildren) {
    if (NeedsPaint(hwnd)) SendMessageW(hwnd, WM_PAINT, 0, 0);
    const WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !withChildren) return;
    for (HWND child : std::vector<HWND>(w->children)) PaintNow(child, true);
}

}  // namespace

HWND NextWindowToPaint(HWND within) {
    if (within) return FirstToPaint(within);
    for (HWND top : TopLevelWindows())
        if (HWND found = FirstToPaint(top)) return found;
    return nullptr;
}

void WindowSizeChanged(WindowRecord& w, bool redraw) {
    // After a size change, the whole client of this window is invalidated with erasing. Its
    // children are left alone.
    if (redraw) Invalidate(w.handle, nullptr, true, Children::None);
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (!hWnd) {
        // A null window invalidates every top-level window and all of its descendants.
        for (HWND top : TopLevelWindows()) Invalidate(top, nullptr, bErase, Children::All);
        return TRUE;
    }
    if (!IsWindow(hWnd)) return FALSE;
    Invalidate(hWnd, lpRect, bErase, Children::Default);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    if (!IsWindow(hWnd)) return FALSE;
    Validate(hWnd, lpRect, Children::None);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    if (lpRect) *lpRect = w->update;
    return !IsRectEmpty(&w->update);
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) return FALSE;
    PaintNow(hWnd, true);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    if (!IsWindow(hWnd)) return FALSE;
    // With a region, the whole client rectangle is used, because only rectangles are tracked.
    const RECT* rect = hrgnUpdate ? nullptr : lprcUpdate;
    // RDW_ALLCHILDREN takes precedence over RDW_NOCHILDREN when both are given.
    const Children children = flags & RDW_ALLCHILDREN   ? Children::All
                              : flags & RDW_NOCHILDREN ? Children::None
                                                       : Children::Default;
    if (flags & RDW_INVALIDATE) Invalidate(hWnd, rect, flags & RDW_ERASE, children);
    else if (flags & RDW_VALIDATE) Validate(hWnd, rect, children);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hWnd, children != Children::None);
    return TRUE;
}
