#pragma once
// A standard control keeps its own state in a record its window's first extra bytes point to, made
// when the window is created and freed with the window.
#include <string>
#include "../windows.h"

// What every standard control keeps: the font its parent gave it.
struct ControlBase {
    HFONT font = nullptr;
};

template <typename State>
State* ControlState(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

// Makes the record on WM_NCCREATE and frees it on WM_NCDESTROY; the record, or null once it is gone.
template <typename State>
State* TrackControlState(HWND hwnd, UINT message) {
    if (message == WM_NCCREATE) SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
    State* state = ControlState<State>(hwnd);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        delete state;
        return nullptr;
    }
    return state;
}

// Answers WM_SETFONT and WM_GETFONT; false for other messages.
bool HandleFontMessage(ControlBase& control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Tells the parent what the user did.
inline void NotifyControlParent(HWND hwnd, WORD code) {
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Painting a control: BeginPaint, the control's font selected (the dialog font when it has none),
// the colours and background brush its parent gives for the WM_CTLCOLOR message, text drawn
// transparently over the background, grey while the control is disabled. A colour message of 0
// asks the parent nothing: the face colour is the background.
class ControlPainter {
public:
    ControlPainter(HWND hwnd, const ControlBase& control, UINT colourMessage);
    ~ControlPainter();
    ControlPainter(const ControlPainter&) = delete;
    ControlPainter& operator=(const ControlPainter&) = delete;

    HDC dc() const { return paint.hdc; }
    HBRUSH background() const { return brush; }
    RECT client{};
    void Text(const std::wstring& text, RECT r, UINT format) const;

private:
    HWND hwnd;
    PAINTSTRUCT paint{};
    HBRUSH brush = nullptr;
    HGDIOBJ oldFont = nullptr;
};

// The control's own text.
std::wstring WindowText(HWND hwnd);
