#pragma once
// Mouse cursors. The stand-in has no screen to show a pointer on: the system's cursors have handles
// of their own, and SetCursor only remembers which one the application chose.
#include "../wintypes.h"
#include "resource_names.h"
#include "window_class.h"

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)

// One of the system's cursors above, with a null module; null for anything else (modules carry no
// cursor resources here).
HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
// The stand-in is built wide throughout, so the generic name is the wide call, as the IDC_ names are
// wide resource names.
#define LoadCursor LoadCursorW
// Returns the cursor chosen before.
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor();
