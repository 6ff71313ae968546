#pragma once
// The window of a "CustEdit": one line of text typed through WM_CHAR; Enter first hands the text
// to the spinner linked to the field, if any, then reports WM_CUSTEDIT_ENTER to the parent. The
// field keeps its text itself and answers the window-text messages from it, as an edit control
// does, so that a typed character costs the same however long the text has grown.
#include <string>
#include "control_window.h"
#include "custom_controls.h"

class CustEditWindow {
public:
    static constexpr wchar_t ClassName[] = L"CustEdit";

    explicit CustEditWindow(HWND hwnd) : hwnd(hwnd) {}
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void LinkSpinner(HWND spinnerWindow) { spinner = spinnerWindow; }
    const std::wstring& Text() const { return text; }

private:
    void type(wchar_t c);
    void enter();
    void paint();

    HWND hwnd;
    HWND spinner = nullptr;
    std::wstring text;
};
