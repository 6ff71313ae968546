/*
 * Draws three-dimensional borders in the system colours. DrawEdge splits the edge flags into an
 * outer and an inner border and draws them in that order. Each border is a one-pixel band on every
 * flagged side, light at the top and left and dark at the bottom and right. After each border the
 * rectangle shrinks on the drawn sides, so the inner border lies inside the outer one. The
 * optional fill and the write-back to the caller's rectangle then use what is left.
 */
#include "edges.h"

#include <initializer_list>
#include "../windows.h"

namespace {

// The right and bottom coordinates are exclusive, so a band from top to top + 1 is exactly one
// pixel high.
void Band(HDC dc, int left, int top, int right, int bottom, int colour) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// Top-left and bottom-right colours of one border.
struct Shades {
    int light, dark;
};

// Any value other than the first three gets the sunken-inner colours, including both bits of one
// pair set at once.
Shades ShadesOf(UINT border) {
    switch (border) {
    case BDR_RAISEDOUTER: return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    case BDR_SUNKENOUTER: return {COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
    case BDR_RAISEDINNER: return {COLOR_3DHIGHLIGHT, COLOR_3DSHADOW};
    default: return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    }
}

}  // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
    if (!qrc) return FALSE;
    RECT r = *qrc;
    // The outer pair comes first, so the inner border is drawn one pixel further in. With
    // 0,0,10,10, EDGE_RAISED and BF_RECT, the outer border takes columns 0 and 9, the inner border
    // takes 1 and 8, and 2,2,8,8 is left.
    for (const UINT border : {edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER), edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)}) {
        if (!border) continue;
        const Shades s = ShadesOf(border);
        if (grfFlags & BF_TOP) Band(hdc, r.left, r.top, r.right, r.top + 1, s.light);
        if (grfFlags & BF_LEFT) Band(hdc, r.left, r.top, r.left + 1, r.bottom, s.light);
        if (grfFlags & BF_BOTTOM) Band(hdc, r.left, r.bottom - 1, r.right, r.bottom, s.dark);
        if (grfFlags & BF_RIGHT) Band(hdc, r.right - 1, r.top, r.right, r.bottom, s.dark);
        // Shrinking only after all four sides are drawn lets the corners of one border overlap,
        // while the next border starts inside it.
        if (grfFlags & BF_TOP) ++r.top;
        if (grfFlags & BF_LEFT) ++r.left;
        if (grfFlags & BF_BOTTOM) --r.bottom;
        if (grfFlags & BF_RIGHT) --r.right;
    }
    if (grfFlags & BF_MIDDLE) FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (grfFlags & BF_ADJUST) *qrc = r;
    return TRUE;
}
