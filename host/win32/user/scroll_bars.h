#pragma once
// The scroll bars a window owns (WS_VSCROLL, WS_HSCROLL). A shown bar takes its width
// (GetSystemMetrics(SM_CXVSCROLL), SM_CYHSCROLL) off the client area, and the window gets WM_SIZE.
// The position always stays within the range: from the minimum to the maximum less the page
// (less one). Setting a range shows the bar, or hides it when the range is empty (minimum equal to
// the maximum, or a page that covers the whole range). A click on a bar sends the window WM_VSCROLL
// (WM_HSCROLL) with SB_LINEUP or SB_LINEDOWN on an arrow, SB_PAGEUP or SB_PAGEDOWN on the track,
// then SB_ENDSCROLL when the button is released; dragging the thumb sends SB_THUMBTRACK with the
// position under the pointer in the high word at every move, then SB_THUMBPOSITION and
// SB_ENDSCROLL. The window's procedure sets the position itself. Bars are drawn from their state
// whenever the window is drawn, so the redraw flags of the calls below change nothing.
#include "../wintypes.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Only SB_VERT, SB_HORZ (and SB_BOTH for ShowScrollBar): the stand-in has no scroll bar controls.
BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
// Returns the previous position.
int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int WINAPI GetScrollPos(HWND hWnd, int nBar);
// The default range is 0 to 100.
BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
// Sets what fMask names; returns the position afterwards.
int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
