#pragma once
// Dialog boxes made from the dialog templates of a module's resources, and their controls.
#include "../wintypes.h"
#include "window_class.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_CONTROL = 0x0400;

// The dialog window's extra bytes: the answer its procedure left for the message, the procedure,
// and a slot for the application.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DLGWINDOWEXTRA = 48;

// Creates a modeless dialog from the module's template lpTemplateName (MAKEINTRESOURCEW of its ID):
// the dialog window (hidden until its controls exist), then the controls in template order, all
// placed and sized from dialog units through the template font's base units, then WM_INITDIALOG
// (wParam: the first control that takes the focus by tab; lParam: dwInitParam) to the dialog
// procedure. When the procedure answers TRUE, that control takes the focus. A template with
// WS_VISIBLE is shown last. No WM_SETFONT is sent: the stand-in's controls draw with one font.
// Null when the module has no such template or a control's class does not exist (without
// DS_NOFAILCREATE).
HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam);
// The default window procedure of dialogs: calls the dialog procedure first; when it answers FALSE
// the message gets the default handling, otherwise the answer is DWLP_MSGRESULT (the procedure's
// own answer for WM_INITDIALOG and the colour messages).
LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// Turns a rectangle in the dialog's dialog units into pixels.
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);

LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
// The 8-bit form takes UTF-8, the stand-in's code page.
BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);
BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// The control's text read as a decimal number; *lpTranslated (when given) says whether it was one.
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Checks nIDCheckButton and unchecks every other button with an ID from nIDFirstButton to
// nIDLastButton.
BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
