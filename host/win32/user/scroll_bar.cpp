// The scroll bars windows own: their ranges and positions, and the user's clicks on them.
#include <algorithm>
#include <optional>
#include "input.h"
#include "messages.h"
#include "scroll_bars.h"
#include "scroll_tracking.h"
#include "system_metrics.h"
#include "window.h"
#include "window_record.h"

namespace {

// Only SB_VERT and SB_HORZ pick a state; SB_CTL, SB_BOTH, other values or an unknown window give
// null, and every public call below then fails or answers 0.
ScrollBarState* StateOf(HWND hwnd, int bar) {
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
    return bar == SB_VERT ? &w->vScroll : &w->hScroll;
}

DWORD StyleOf(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The highest position the bar allows: the page takes the last positions of the range.
int TopPosition(const ScrollBarState& s) {
    return std::max(s.min, s.max - std::max(static_cast<int>(s.page) - 1, 0));
}

using Layout = ScrollBarLayout;

// Arrows are capped at half the bar, so on a short bar they meet and the track is empty. The thumb
// length is the page's share of the track, at least 8 pixels, or the system thumb size when there
// is no page. A thumb that does not fit becomes 0, and the bar then has no thumb.
Layout LayoutOf(const WindowRecord& w, int bar, const ScrollBarState& s) {
    const RECT r = ScrollBarRect(w, bar);
    Layout l;
    l.length = bar == SB_VERT ? r.bottom - r.top : r.right - r.left;
    l.arrow = std::min(GetSystemMetrics(bar == SB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL), l.length / 2);
    const int track = l.length - 2 * l.arrow;
    const int range = s.max - s.min + 1;
    l.thumb = s.page ? std::max(MulDiv(track, static_cast<int>(s.page), range), 8)
                     : GetSystemMetrics(bar == SB_VERT ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (l.thumb > track) l.thumb = 0;
    const int span = TopPosition(s) - s.min;
    // With length 194, arrows 17 (track 160), range 0 to 99 and page 10, the thumb is 16 and the
    // span is 91; at pos 91 the thumb starts at 17 + 144 = 161 and ends at 177, against the lower
    // arrow.
    l.thumbStart = l.arrow + (span > 0 ? MulDiv(track - l.thumb, s.pos - s.min, span) : 0);
    return l;
}

// The order matches the codes table in StartScrollTracking, which is indexed by this enum's value.
enum class Part { LineUp, PageUp, Thumb, PageDown, LineDown };

struct Tracking {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    Part part = Part::LineUp;
    int grab = 0;  // where along the thumb it was taken
};
// At most one tracking runs at a time, across all windows; empty when none runs.
std::optional<Tracking> tracking;

// How far along the bar the screen point lies.
int Along(const WindowRecord& w, int bar, POINT screen) {
    const RECT r = ScrollBarRect(w, bar);
    const POINT origin = WindowOriginOnScreen(w);
    return bar == SB_VERT ? screen.y - origin.y - r.top : screen.x - origin.x - r.left;
}

void Notify(HWND hwnd, int bar, WORD code, int position = 0) {
    SendMessageW(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position), 0);
}

// Undoes LayoutOf: the thumb's start is the pointer less the grab offset, clamped to the track,
// then scaled onto min..TopPosition. Dragging past the end clamps the start to 161 in the example
// above and gives position 91. It reads the global tracking, so it is only called while a tracking
// runs.
int ThumbPosition(const WindowRecord& w, int bar, const ScrollBarState& s, int along) {
    const Layout l = LayoutOf(w, bar, s);
    const int track = l.length - 2 * l.arrow - l.thumb;
    const int start = std::clamp(along - tracking->grab, l.arrow, l.arrow + track);
    return s.min + (track > 0 ? MulDiv(start - l.arrow, TopPosition(s) - s.min, track) : 0);
}

}  // namespace

ScrollBarLayout LayoutScrollBar(const WindowRecord& w, int bar) {
    return LayoutOf(w, bar, bar == SB_VERT ? w.vScroll : w.hScroll);
}

void StartScrollTracking(HWND hwnd, int bar, POINT screen) {
    const WindowRecord* w = FindWindowRecord(hwnd);
    const ScrollBarState* s = StateOf(hwnd, bar);
    if (!w || !s || !s->enabled) return;
    const Layout l = LayoutOf(*w, bar, *s);
    const int along = Along(*w, bar, screen);
    // The grab is the point's offset from the thumb's start; only a thumb drag uses it.
    Tracking t{hwnd, bar, Part::LineUp, along - l.thumbStart};
    // Arrows are tested first. A click on the track of a bar without a thumb returns here, before
    // capture is taken.
    if (along >= l.length - l.arrow) t.part = Part::LineDown;
    else if (along < l.arrow) t.part = Part::LineUp;
    else if (!l.thumb) return;
    else if (along < l.thumbStart) t.part = Part::PageUp;
    else if (along >= l.thumbStart + l.thumb) t.part = Part::PageDown;
    else t.part = Part::Thumb;
    tracking = t;
    SetCapture(hwnd);
    static constexpr WORD codes[] = {SB_LINEUP, SB_PAGEUP, 0, SB_PAGEDOWN, SB_LINEDOWN};
    // A thumb press sends nothing until the pointer moves or the button is released; its 0 in the
    // table is never used.
    if (t.part != Part::Thumb) Notify(hwnd, bar, codes[static_cast<int>(t.part)]);
}

// If the window went away during the tracking, the tracking is dropped and the event is left to
// other handlers. Any other event is swallowed until the button is released.
bool TrackScrollInput(const InputEvent& event) {
    if (!tracking) return false;
    const Tracking t = *tracking;
    WindowRecord* w = FindWindowRecord(t.hwnd);
    ScrollBarState* s = StateOf(t.hwnd, t.bar);
    if (!w || !s) {
        tracking.reset();
        return false;
    }
    const bool released = event.message == WM_LBUTTONUP;
    if (t.part == Part::Thumb && (event.message == WM_MOUSEMOVE || released)) {
        const int position = ThumbPosition(*w, t.bar, *s, Along(*w, t.bar, event.screen));
        // SB_THUMBTRACK goes out only when the position changes. trackPos keeps the last position
        // for SIF_TRACKPOS. The release always sends SB_THUMBPOSITION, even when the position is
        // unchanged.
        const bool moved = position != s->trackPos;
        s->trackPos = position;
        if (released) Notify(t.hwnd, t.bar, SB_THUMBPOSITION, position);
        else if (moved) Notify(t.hwnd, t.bar, SB_THUMBTRACK, position);
    }
    if (released) {
        tracking.reset();
        Notify(t.hwnd, t.bar, SB_ENDSCROLL);
        if (GetCapture() == t.hwnd) ReleaseCapture();
    }
    return true;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
    // Accepts SB_HORZ, SB_VERT and SB_BOTH; SB_CTL, which lies between them, is rejected.
    if (!IsWindow(hWnd) || wBar < SB_HORZ || wBar > SB_BOTH || wBar == SB_CTL) return FALSE;
    const DWORD styles = wBar == SB_BOTH ? WS_VSCROLL | WS_HSCROLL : StyleOf(wBar);
    ChangeFrameStyle(hWnd, bShow ? styles : 0, bShow ? 0 : styles);
    return TRUE;
}

int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL) {
    ScrollBarState* s = StateOf(hwnd, nBar);
    if (!s || !lpsi) return 0;
    if (lpsi->fMask & SIF_RANGE) s->min = lpsi->nMin, s->max = lpsi->nMax;
    if (lpsi->fMask & SIF_PAGE) s->page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS) s->pos = lpsi->nPos;
    // This runs on every call, even a position-only one. With range 0 to 100 and page 200 the page
    // becomes 101, the top is 0 and pos is forced to 0.
    s->page = std::min(s->page, static_cast<UINT>(std::max(s->max - s->min + 1, 0)));
    s->pos = std::clamp(s->pos, s->min, TopPosition(*s));
    const int position = s->pos;
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        // Empty when min >= max or when the page is larger than max - min. For 0 to 100, page 100
        // still leaves positions 0 and 1; page 101 empties it.
        const bool empty = s->min >= s->max || s->page > static_cast<UINT>(s->max - s->min);
        s->enabled = !empty;
        // With SIF_DISABLENOSCROLL only the enabled flag follows the range and the visibility
        // stays. Visibility changes only when a range or page is given.
        if (!(lpsi->fMask & SIF_DISABLENOSCROLL)) ShowScrollBar(hwnd, nBar, !empty);
    }
    return position;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    // The old position is read first; the new one is clamped by SetScrollInfo.
    const int previous = GetScrollPos(hWnd, nBar);
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return previous;
}

int WINAPI GetScrollPos(HWND hWnd, int nBar) {
    const ScrollBarState* s = StateOf(hWnd, nBar);
    return s ? s->pos : 0;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    // Checked here because SetScrollInfo's result, a position, cannot tell failure from position
    // 0.
    if (!StateOf(hWnd, nBar)) return FALSE;
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
    const ScrollBarState* s = StateOf(hWnd, nBar);
    if (!s || !lpMinPos || !lpMaxPos) return FALSE;
    *lpMinPos = s->min;
    *lpMaxPos = s->max;
    return TRUE;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    const ScrollBarState* s = StateOf(hwnd, nBar);
    if (!s || !lpsi) return FALSE;
    // Only the fields named in fMask are written; the others keep what the caller put there.
    if (lpsi->fMask & SIF_RANGE) lpsi->nMin = s->min, lpsi->nMax = s->max;
    if (lpsi->fMask & SIF_PAGE) lpsi->nPage = s->page;
    if (lpsi->fMask & SIF_POS) lpsi->nPos = s->pos;
    if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = s->trackPos;
    return TRUE;
}
