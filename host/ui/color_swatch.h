#pragma once
// The window of a "ColorSwatch": its colour inside a sunken edge. A click asks the host's colour
// picker; a colour chosen there becomes the swatch's and its parent hears of it.
#include <string>
#include "control_window.h"
#include "custom_controls.h"

class ColorSwatchWindow {
public:
    static constexpr wchar_t ClassName[] = L"ColorSwatch";

    explicit ColorSwatchWindow(HWND hwnd) : hwnd(hwnd) {}
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    COLORREF SetColor(COLORREF c, bool notify);
    COLORREF Color() const { return color; }
    void SetName(const MCHAR* n) { name = n ? n : _M(""); }

private:
    void pick();
    void paint();

    HWND hwnd;
    COLORREF color = 0;
    MSTR name;
};
