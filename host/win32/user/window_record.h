#pragma once
// What the window layer keeps behind a window handle, shared by its sources and never seen by
// callers of the Win32 functions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "../windows.h"

struct ScrollBarState {
    bool shown = false;
    bool enabled = true;
    int min = 0, max = 100, pos = 0;
    UINT page = 0;
    int trackPos = 0;
};

struct WindowRecord {
    HWND handle = nullptr;
    ATOM atom = 0;
    WNDCLASSEXW wndClass{};
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0, exStyle = 0;
    std::wstring text;
    HWND parent = nullptr;        // a child's parent, a top-level window's owner
    std::vector<HWND> children;   // z order, top first
    UINT_PTR id = 0;
    RECT rect{};                  // in the parent's client coordinates; screen ones at the top level
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;      // the class's cbWndExtra bytes
    ScrollBarState vScroll, hScroll;
    RECT update{};                // bounding box of the update region, client coordinates
    bool eraseBackground = false;
    bool destroying = false;
};

// The record behind a handle, or null for a handle that names no live window.
WindowRecord* FindWindowRecord(HWND hwnd);
// Every live top-level window, in creation order.
std::vector<HWND> TopLevelWindows();

// Where the client area lies inside the window rectangle (window-relative), given the borders,
// the caption and the visible scroll bars.
RECT ClientAreaInWindow(const WindowRecord& w);
// The screen position of the window rectangle's top-left corner and of the client area's.
POINT WindowOriginOnScreen(const WindowRecord& w);
POINT ClientOriginOnScreen(const WindowRecord& w);
// The client area's width and height.
SIZE ClientSize(const WindowRecord& w);

// Lookup for CreateWindowExW: the module's own classes, then global ones, then the system's.
const WNDCLASSEXW* FindClassForWindow(HINSTANCE module, LPCWSTR name, ATOM& atom);

// Drops the messages queued for a window that is going away.
void ForgetWindowInput(HWND hwnd);
// Takes the focus away without telling anyone: the focus window is being destroyed.
void DropFocus();
// After the client area changed size: the window is redrawn whole unless redraw is off.
void WindowSizeChanged(WindowRecord& w, bool redraw);
// The first visible window, within the given one or (null) anywhere, whose update region is not
// empty, parents before their children.
HWND NextWindowToPaint(HWND within);
// Answers WM_GETTEXT with the text: at most size - 1 characters and a terminator into the buffer.
LRESULT CopyWindowText(std::wstring_view text, WPARAM size, LPARAM buffer);
