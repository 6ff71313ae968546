#pragma once
// Registers the window classes of the host's own windows (the custom controls, the command panel,
// the material editor and its sample slot), as the host does when it starts; the app's start and
// the tests call it, and a second call does nothing.
#include "windows.h"

void RegisterHostWindowClasses();

// One host window class for every module of the process, redrawn in full when resized.
void RegisterHostWindowClass(HINSTANCE host, const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr);

// The object a host window was created for (CreateWindowExW's last argument), which the window
// keeps from WM_NCCREATE on; null before.
template <class Owner>
Owner* WindowOwner(HWND hwnd, UINT msg, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}
