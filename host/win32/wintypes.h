/*
 * Declares the scalar, pointer and handle types with Win32 names, together with the packing macros
 * and no-op calling-convention macros. HWND, HMENU, HINSTANCE and the GDI handles are pointers to
 * distinct incomplete structs, so they do not convert into each other, while HANDLE and HGDIOBJ
 * are plain void pointers. WINAPI, CALLBACK and APIENTRY expand to nothing, so no calling
 * convention is applied.
 */
#pragma once
// The basic Win32 scalar and handle types, with the sizes and meanings Windows gives them.
#include <cstddef>
#include <cstdint>

using BOOL = int;
using SHORT = short;
using BYTE = unsigned char;
using WORD = unsigned short;
using USHORT = unsigned short;
using DWORD = unsigned int;
using UINT = unsigned int;
using LONG = int;
using ULONG = unsigned int;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using WCHAR = wchar_t;
using INT = int;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using COLORREF = DWORD;

using HANDLE = void*;
// This struct is never defined; only pointers to it exist, which gives the handle its own type.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
// Device contexts and the drawing objects selected into them.
struct HDC__;
using HDC = HDC__*;
using HGDIOBJ = void*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HFONT__;
using HFONT = HFONT__*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// Right and bottom lie outside the rectangle.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define WM_USER 0x0400

// Going through DWORD_PTR before masking means a negative LPARAM still yields its bit pattern; for
// example, LOWORD(-1) is 0xffff.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
// Each half is cut to 16 bits before the two are combined, so MAKELONG(-2, 3) is 0x0003fffe.
#define MAKELONG(a, b) (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// The value passes through DWORD, so on a 64-bit LPARAM it zero-extends. MAKELPARAM(0, 0x8000) is
// therefore 0x80000000 and positive, not a negative number.
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))

// Symbols a module hands to its loader; on ELF this is default visibility.
#define __declspec(x) __declspec_##x
// Token pasting turns __declspec(dllexport) into this name; dllexport is the only argument that
// has a mapping here.
#define __declspec_dllexport __attribute__((visibility("default")))

using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID);
