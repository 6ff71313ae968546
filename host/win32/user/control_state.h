#pragma once
// A standard control keeps its own state in a record its window's first extra bytes point to, made
// when the window is created and freed with the window.
#include "../windows.h"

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

// Tells the parent what the user did.
inline void NotifyControlParent(HWND hwnd, WORD code) {
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}
