#pragma once
// What the host's custom controls share: each control keeps its state object in its window's
// extra bytes, made at WM_NCCREATE and deleted at WM_NCDESTROY; an interface handed to a dialog
// procedure holds only the window handle and finds the state again on every call, so it does
// nothing once the window is gone.
#include <cwchar>
#include "windows.h"

// The state of the control `hwnd`, or null when it is not a live window of State's class.
template <class State>
State* ControlState(HWND hwnd) {
    wchar_t name[32];
    if (!IsWindow(hwnd) || !GetClassNameW(hwnd, name, 32) || std::wcscmp(name, State::ClassName) != 0) return nullptr;
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

// The window procedure of State's class: State(hwnd) at WM_NCCREATE, State::Handle for every
// message while it lives (false: DefWindowProcW answers), deletion at WM_NCDESTROY.
template <class State>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
    if (msg == WM_NCCREATE && !state) {
        state = new State(hwnd);
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    }
    LRESULT result = 0;
    if (!state || !state->Handle(msg, wParam, lParam, result)) result = DefWindowProcW(hwnd, msg, wParam, lParam);
    // Every control shows its text and whether it is enabled.
    if (msg == WM_SETTEXT || msg == WM_ENABLE) InvalidateRect(hwnd, nullptr, TRUE);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        delete state;
    }
    return result;
}

// Registers State's class for every module of the process; a second registration is refused
// harmlessly.
template <class State>
void RegisterControlClass(HINSTANCE host) {
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ControlProc<State>;
    wc.cbWndExtra = sizeof(State*);
    wc.hInstance = host;
    wc.lpszClassName = State::ClassName;
    RegisterClassW(&wc);
}

// What every interface of a control does, and how it finds its window's state.
template <class Interface, class State>
class ControlHandle : public Interface {
public:
    explicit ControlHandle(HWND hwnd) : hwnd(hwnd) {}
    HWND GetHwnd() override { return hwnd; }
    void Enable(BOOL onOff) override { EnableWindow(hwnd, onOff); }
    BOOL IsEnabled() override { return IsWindowEnabled(hwnd); }

protected:
    State* window() { return ControlState<State>(hwnd); }

    HWND hwnd;
};

// Tells the control's parent: WM_COMMAND with the control's ID and the code, or a message of the
// host's own with the control ID in the low word of wParam.
void NotifyCommand(HWND control, WORD code);
void NotifyParent(HWND control, UINT msg, WORD high);

// Draws the control's own text on one line in the rectangle, vertically centred, aligned as
// DT_LEFT or DT_CENTER says, in the host's panel font.
void DrawControlText(HDC dc, HWND control, RECT rect, UINT align, COLORREF color);
