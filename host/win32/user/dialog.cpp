// Dialogs from templates, and the dialog class's default procedure.
#include "dialogs.h"

#include "messages.h"
#include "module_resources.h"
#include "window.h"

namespace {

// Where the dialog keeps its template font's base units, after the slots the application may use.
constexpr int BaseUnitsSlot = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

// The stand-in draws every dialog in one font: the shell font, whose base units at 8 points and 96
// dots per inch are 6 x 13, scaled with the template's point size. A template without a font has
// the system font's 8 x 16.
SIZE BaseUnits(const DialogResource& t) {
    // MulDiv rounds to nearest: 8 points gives 6 x 13, and 9 points gives MulDiv(6, 9, 8) = 7 and
    // MulDiv(13, 9, 8) = 15.
    if (!(t.style & DS_SETFONT) || t.pointSize == 0) return {8, 16};
    return {MulDiv(6, t.pointSize, 8), MulDiv(13, t.pointSize, 8)};
}

// Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
// height. Width and height are converted apart from the position, so with 6 x 13 units x = 10, cx
// = 10 gives left 15 and right 30.
RECT ToPixels(int x, int y, int cx, int cy, SIZE units) {
    const int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
    return {left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8)};
}

// Answers the first enabled WS_TABSTOP control, null when there is none, or the handle value -1
// when a control could not be made and the template lacks DS_NOFAILCREATE; with that style a
// failed control is skipped.
HWND CreateControls(HWND dialog, HINSTANCE instance, const DialogResource& t, SIZE units) {
    HWND firstTabStop = nullptr;
    for (const DialogItemResource& item : t.items) {
        const RECT r = ToPixels(item.x, item.y, item.cx, item.cy, units);
        // The template's item ID becomes the control's child ID through the menu parameter.
        const HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.windowClass, item.text,
                                             item.style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (!control && !(t.style & DS_NOFAILCREATE)) return reinterpret_cast<HWND>(-1);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        if (control && !firstTabStop && (style & WS_TABSTOP) && !(style & WS_DISABLED)) firstTabStop = control;
    }
    return firstTabStop;
}

// Messages whose result is the dialog procedure's own answer instead of DWLP_MSGRESULT:
// WM_INITDIALOG, the colour messages up to WM_CTLCOLORSTATIC, and the item comparing, key-to-item
// and drag-icon messages.
bool AnswersDirectly(UINT message) {
    constexpr UINT WM_COMPAREITEM = 0x0039, WM_VKEYTOITEM = 0x002E, WM_CHARTOITEM = 0x002F, WM_QUERYDRAGICON = 0x0037;
    return message == WM_INITDIALOG || (message >= 0x0132 && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
}

}  // namespace

HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
    const DialogResource* t = FindDialogResource(hInstance, lpTemplateName);
    if (!t) return nullptr;
    const SIZE units = BaseUnits(*t);
    const RECT client = ToPixels(0, 0, t->cx, t->cy, units);
    RECT frame = client;
    // The client size in pixels grows to the frame size; the frame's left and top become negative,
    // so adding them to the template position puts the client area at that position.
    AdjustWindowRectEx(&frame, t->style, FALSE, t->exStyle);
    const RECT place = ToPixels(t->x, t->y, 0, 0, units);
    // Created hidden so its controls exist and WM_INITDIALOG has run before it is first shown.
    const HWND dialog = CreateWindowExW(t->exStyle, L"#32770", t->caption, t->style & ~WS_VISIBLE, place.left + frame.left,
                                        place.top + frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                        hWndParent, nullptr, hInstance, nullptr);
    if (!dialog) return nullptr;
    // The base units are packed width low, height high, for MapDialogRect to read back.
    SetWindowLongW(dialog, BaseUnitsSlot, MAKELONG(units.cx, units.cy));
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(lpDialogFunc));
    const HWND firstTabStop = CreateControls(dialog, hInstance, *t, units);
    if (firstTabStop == reinterpret_cast<HWND>(-1)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    // Only a TRUE answer with a first tab stop moves the focus there.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), dwInitParam) && firstTabStop)
        SetFocus(firstTabStop);
    // The procedure may destroy the dialog during WM_INITDIALOG; the caller then gets null.
    if (!IsWindow(dialog)) return nullptr;
    if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Cleared before each call, so a procedure that answers TRUE without setting DWLP_MSGRESULT
    // yields 0 and not the answer left for an earlier message.
    SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC));
    const INT_PTR answer = procedure ? procedure(hDlg, Msg, wParam, lParam) : FALSE;
    // The procedure may have destroyed the dialog; its extra bytes are then not read and 0 is
    // returned.
    if (answer) return AnswersDirectly(Msg) ? answer : (IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0);
    if (!IsWindow(hDlg)) return 0;
    switch (Msg) {
    // Closing a dialog is cancelling it; the procedure decides what that means.
    case WM_CLOSE:
        // Posted rather than sent, so the procedure sees IDCANCEL after WM_CLOSE returns; lParam
        // is the cancel button, or null if the dialog has none.
        PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        return 0;
    case WM_INITDIALOG: return FALSE;
    default: return DefWindowProcW(hDlg, Msg, wParam, lParam);
    }
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
    const LONG units = GetWindowLongW(hDlg, BaseUnitsSlot);
    // Zero units or a null rectangle fails.
    if (!units || !lpRect) return FALSE;
    const int cx = LOWORD(units), cy = HIWORD(units);
    *lpRect = {MulDiv(lpRect->left, cx, 4), MulDiv(lpRect->top, cy, 8), MulDiv(lpRect->right, cx, 4),
               MulDiv(lpRect->bottom, cy, 8)};
    return TRUE;
}
