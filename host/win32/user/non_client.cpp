// What the system draws around a window's client area.
#include "edges.h"
#include "scroll_bars.h"
#include "system_metrics.h"
#include "window_record.h"

namespace {

// The rectangle is taken by value, so callers can pass temporaries.
void Fill(HDC dc, RECT r, int colour) { FillRect(dc, &r, GetSysColorBrush(colour)); }

// A button of a scroll bar with a triangle pointing along `direction` (0 up, 1 down, 2 left, 3 right).
void ArrowButton(HDC dc, RECT r, int direction) {
    // The button is a raised box filled with the face colour. The triangle is 8 pixels across and
    // 4 deep around the centre: in 0,0,16,16 an up arrow has its tip at 8,6 and its base from 4,10
    // to 12,10.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    POINT tip{cx, cy - 2}, a{cx - 4, cy + 2}, b{cx + 4, cy + 2};
    if (direction == 1) tip = {cx, cy + 2}, a = {cx - 4, cy - 2}, b = {cx + 4, cy - 2};
    if (direction == 2) tip = {cx - 2, cy}, a = {cx + 2, cy - 4}, b = {cx + 2, cy + 4};
    if (direction == 3) tip = {cx + 2, cy}, a = {cx - 2, cy - 4}, b = {cx - 2, cy + 4};
    const POINT triangle[] = {tip, a, b};
    const HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    FillRgn(dc, region, GetSysColorBrush(COLOR_BTNTEXT));
    // The region is only needed for the fill and is deleted right after it.
    DeleteObject(region);
}

void ScrollBar(const WindowRecord& w, HDC dc, int bar) {
    const RECT r = ScrollBarRect(w, bar);
    // An empty rectangle means the window shows no bar of that kind.
    if (IsRectEmpty(&r)) return;
    Fill(dc, r, COLOR_SCROLLBAR);
    const ScrollBarLayout l = LayoutScrollBar(w, bar);
    // Along the bar's length: from a start, how far.
    auto part = [&](int start, int size) {
        return bar == SB_VERT ? RECT{r.left, r.top + start, r.right, r.top + start + size}
                              : RECT{r.left + start, r.top, r.left + start + size, r.bottom};
    };
    // The up or left arrow sits at the start of the bar, and the down or right arrow fills the
    // last l.arrow pixels of l.length.
    ArrowButton(dc, part(0, l.arrow), bar == SB_VERT ? 0 : 2);
    ArrowButton(dc, part(l.length - l.arrow, l.arrow), bar == SB_VERT ? 1 : 3);
    // A zero-sized thumb is not drawn, leaving only the track and the arrows.
    if (!l.thumb) return;
    RECT thumb = part(l.thumbStart, l.thumb);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

}  // namespace

void DrawNonClientArea(const WindowRecord& w, HDC dc) {
    // Drawing uses window coordinates, with the origin at the window's top-left corner.
    RECT r{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    const RECT client = ClientAreaInWindow(w);
    // Thick and dialog frames take precedence; a plain one-pixel frame is drawn only when neither
    // is present.
    if (w.style & (WS_THICKFRAME | WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
        Fill(dc, r, COLOR_BTNFACE);
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    } else if (w.style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    // WS_CAPTION is more than one bit, so all of its bits must be set.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        // The caption is one SM_CYCAPTION high and sits directly above the client area. It is
        // widened over the vertical bar so that it spans the bar as well.
        RECT caption{client.left, client.top - GetSystemMetrics(SM_CYCAPTION), client.right, client.top};
        if (w.style & WS_VSCROLL) caption.right += GetSystemMetrics(SM_CXVSCROLL);
        Fill(dc, caption, COLOR_ACTIVECAPTION);
        // The title text starts four pixels in from the caption's left edge.
        caption.left += 4;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The previous font is selected back, so the DC is left as it was found.
        SelectObject(dc, oldFont);
    }
    // Edges drawn inside the frame, around the client area and its bars.
    RECT inside{client.left, client.top, client.right + (w.style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                client.bottom + (w.style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
    if (w.exStyle & WS_EX_STATICEDGE) {
        // The static edge lies one pixel outside the client area and its bars. The rectangle is
        // then shrunk back so that the client edge is measured from the same place.
        InflateRect(&inside, 1, 1);
        DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&inside, -1, -1);
    }
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        // The client edge is two pixels wide and lies two pixels outside. With a static edge as
        // well, it lands directly inside the static edge.
        InflateRect(&inside, 2, 2);
        DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT);
    }
    // The bars come last, so they are painted over the background fills above.
    ScrollBar(w, dc, SB_VERT);
    ScrollBar(w, dc, SB_HORZ);
}
