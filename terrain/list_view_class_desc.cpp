/*
 * Registers one window class per list window. All four share a procedure that hands each message
 * to the ListBoxView whose pointer is kept in the window's user data, and they differ only in
 * name.
 */
#include "terrain/list_view_class_desc.h"

#include "plugin/module_state.h"
#include "terrain/list_box_view.h"

namespace {

LRESULT CALLBACK ListBoxViewWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A fresh window's user data is zero, so messages that come before a view is bound, creation
    // messages among them, get default handling.
    auto* view = reinterpret_cast<ListBoxView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return view ? view->HandleMessage(hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

ATOM RegisterListBoxViewClass(const wchar_t* name) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ListBoxViewWndProc;
    wc.hInstance = GetModuleInstance();
    wc.lpszClassName = name;
    // Returns 0 when registration fails.
    return RegisterClassW(&wc);
}

}  // namespace

ATOM RegisterSplinesListBoxViewClass() { return RegisterListBoxViewClass(L"SplinesListBoxView"); }
ATOM RegisterPlatformListBoxViewClass() { return RegisterListBoxViewClass(L"PlatformListBoxView"); }
ATOM RegisterInsertListBoxViewClass() { return RegisterListBoxViewClass(L"InsertListBoxView"); }
ATOM RegisterUVWMapListBoxViewClass() { return RegisterListBoxViewClass(L"UVWMapListBoxView"); }
