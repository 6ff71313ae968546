// Reaching a dialog's controls by their IDs.
#include <cwctype>
#include <string>
#include "controls.h"
#include "dialogs.h"
#include "messages.h"
#include "utf8.h"
#include "window.h"

LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    // A missing control answers 0, the same as a control whose own answer is 0.
    return item ? SendMessageW(item, Msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    return SetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    // The converted wide string lives until the whole call returns, so its c_str pointer stays
    // valid inside SetDlgItemTextW.
    return SetDlgItemTextW(hDlg, nIDDlgItem, lpString ? Utf8ToWide(lpString).c_str() : nullptr);
}

UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
    // Clearing first leaves an empty string in the caller's buffer even when nothing is copied.
    if (lpString && cchMax > 0) lpString[0] = 0;
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString, cchMax));
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    // A signed value is the same bits read as int, so 0xFFFFFFFF is written as "-1".
    const std::wstring text = bSigned ? std::to_wstring(static_cast<int>(uValue)) : std::to_wstring(uValue);
    return SetDlgItemTextW(hDlg, nIDDlgItem, text.c_str());
}

UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    if (lpTranslated) *lpTranslated = FALSE;
    wchar_t text[64];
    // At most 63 characters are read; empty text answers 0 with *lpTranslated still FALSE.
    if (!GetDlgItemTextW(hDlg, nIDDlgItem, text, 64)) return 0;
    const wchar_t* p = text;
    while (std::iswspace(*p)) ++p;
    const bool negative = bSigned && *p == L'-';
    // In an unsigned read a leading minus is stepped over and the digits are taken as positive.
    if (*p == L'-' || *p == L'+') ++p;
    if (!std::iswdigit(*p)) return 0;
    unsigned long long value = 0;
    for (; std::iswdigit(*p); ++p) {
        value = value * 10 + static_cast<unsigned>(*p - L'0');
        // The check after each digit keeps the 64-bit value from overflowing. 0x80000000 is let
        // through for signed reads so "-2147483648" parses; a positive signed value above
        // 0x7FFFFFFF is turned away below.
        if (value > (bSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
    }
    while (std::iswspace(*p)) ++p;
    // Trailing spaces are allowed; any other character fails the whole read.
    if (*p || (bSigned && !negative && value > 0x7FFFFFFFull)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    // The value is negated in 64 bits and then cut to 32: "-5" gives 0xFFFFFFFB, which reads as -5
    // as an int.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    const HWND button = GetDlgItem(hDlg, nIDButton);
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    if (!IsWindow(hDlg)) return FALSE;
    // A 64-bit counter lets the loop end when nIDLastButton is the largest int. When the first ID
    // is above the last, no button is unchecked.
    for (long long id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (id != nIDCheckButton) CheckDlgButton(hDlg, static_cast<int>(id), BST_UNCHECKED);
    // The chosen button is checked even when its ID lies outside the range.
    CheckDlgButton(hDlg, nIDCheckButton, BST_CHECKED);
    return TRUE;
}
