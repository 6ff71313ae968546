#pragma once
// The update region and the paint cycle. A window's update region is kept as its bounding
// rectangle; a window with a non-empty one gets WM_PAINT once the queue holds nothing else.
#include "../wintypes.h"

struct HRGN__;
using HRGN = HRGN__*;

// Adds the rectangle (client coordinates; null: the whole client area) to the update region, and
// asks for the background to be erased first when bErase is set. Children that the rectangle
// covers are invalidated too unless the window has WS_CLIPCHILDREN. A null window: every window.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// Takes the rectangle out of the update region: the whole region when the rectangle is null or
// covers it, nothing otherwise (the region is a rectangle).
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
// The update region's bounding rectangle; whether it is not empty.
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Sends WM_PAINT at once to the window and then its descendants whose update regions are not empty.
BOOL WINAPI UpdateWindow(HWND hWnd);

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
// Invalidates or validates the rectangle (null: the whole client area; a region counts as the whole
// client area too), the children as InvalidateRect does unless RDW_ALLCHILDREN or RDW_NOCHILDREN
// says otherwise, and paints at once with RDW_UPDATENOW or RDW_ERASENOW.
BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
