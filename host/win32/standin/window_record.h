#pragma once
// What the window layer keeps behind a window handle, shared by its sources and never seen by
// callers of the Win32 functions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "windows.h"
#include "pixel_buffer.h"

// A pixel no painting has reached: no colour value has bits above the low 24, so none is taken for
// it, and the window is seen through there where windows are composed into one picture.
constexpr COLORREF UnpaintedPixel = 0xFF000000;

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
    PixelBuffer surface;          // the client area's pixels, UnpaintedPixel where nothing painted
    bool destroying = false;
};

// The record behind a handle, or null for a handle that names no live window.
WindowRecord* FindWindowRecord(HWND hwnd);
// Every live top-level window, in creation order.
std::vector<HWND> TopLevelWindows();

// The window the mouse reaches at the screen point, asking each candidate's WM_NCHITTEST from the
// deepest up: a window that answers HTTRANSPARENT lets the point through to the windows below it.
// Null when no enabled window takes it; hit is the found window's answer.
HWND HitTestWindow(POINT screen, LRESULT& hit);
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

// Drops the messages posted to a window that is going away.
void DropPostedMessages(HWND hwnd);
// Takes the focus away without telling anyone: the focus window is being destroyed.
void DropFocus();
// After the client area changed size (or came to be): the window's pixels start unpainted again at
// the new size, and the window is redrawn whole unless redraw is off.
void WindowSizeChanged(WindowRecord& w, bool redraw);
// The first visible window, within the given one or (null) anywhere, whose update region is not
// empty, parents before their children.
HWND NextWindowToPaint(HWND within);
// Answers WM_GETTEXT with the text: at most size - 1 characters and a terminator into the buffer.
LRESULT CopyWindowText(std::wstring_view text, WPARAM size, LPARAM buffer);
// Sets and clears frame styles (the scroll bars'), with WM_SIZE when the client area changes.
void ChangeFrameStyle(HWND hwnd, DWORD set, DWORD clear);
// Where the window's bar (SB_VERT or SB_HORZ) lies, in window coordinates; empty when hidden.
RECT ScrollBarRect(const WindowRecord& w, int bar);
// The parts of a bar along its length, in pixels from its start: the arrows at both ends, the
// thumb (none when it has no room) and the track around it.
struct ScrollBarLayout {
    int length = 0, arrow = 0, thumbStart = 0, thumb = 0;
};
ScrollBarLayout LayoutScrollBar(const WindowRecord& w, int bar);
// Draws what lies around the client area: frame, caption and scroll bars, the device context's
// origin at the window's top-left corner.
void DrawNonClientArea(const WindowRecord& w, HDC dc);
