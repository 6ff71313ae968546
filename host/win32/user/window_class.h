#pragma once
// Window classes: what a module registers so that windows of its own kinds can be created.
// Classes are local to the module that registers them unless registered with CS_GLOBALCLASS, and
// their names compare without regard to ASCII case, as Windows compares them. A class lives until
// the process ends. The system's classes ("STATIC", "BUTTON", "COMBOBOX" and the dialog class) are
// found with a null module.
#include "../wintypes.h"

using ATOM = WORD;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// cbSize must be sizeof(WNDCLASSEXW) (48 bytes on 32-bit Windows, more here).
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
using LPWNDCLASSEXW = WNDCLASSEXW*;

// The class atom, or 0 when the module already has a class of that name, the name is missing
// or (for the Ex form) cbSize is wrong.
ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass);
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpWndClass);
// Fills *lpWndClass (cbSize included) with the module's class named lpszClass, a name or an atom
// in the low word; returns the class atom, or 0 when the module has no such class.
BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpWndClass);
