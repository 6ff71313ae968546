#pragma once
// The window of a "SpinnerControl": its upper half steps the value up, its lower half down, a
// vertical drag changes it by the scale per pixel, a right click during the drag puts the value
// back, a right click otherwise sets the reset value. The parent hears CC_SPINNER_BUTTONDOWN,
// CC_SPINNER_CHANGE for every change and CC_SPINNER_BUTTONUP.
#include "control_window.h"
#include "custom_controls.h"
#include "spinner_value.h"

class SpinnerWindow {
public:
    static constexpr wchar_t ClassName[] = L"SpinnerControl";

    explicit SpinnerWindow(HWND hwnd) : hwnd(hwnd) {}
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    SpinnerValue& Value() { return value; }
    // Shows the value in the linked edit; with notify, tells the parent of a change.
    void Changed(bool notify, bool dragging = false);
    void LinkToEdit(HWND hEdit, EditSpinnerType type);
    // The text typed into the linked edit: a number sets the value (within the limits) and tells
    // the parent; anything else puts the value's text back.
    void TakeText(const std::wstring& text);

private:
    // A value the user gave: limited, no longer indeterminate, reported while dragging or not.
    void userSet(float v, bool dragging);
    void endDrag(bool kept);
    void paint();

    HWND hwnd;
    SpinnerValue value;
    HWND edit = nullptr;
    bool pressed = false;
    bool dragged = false;
    int downY = 0;
    float startValue = 0.0f;
    float startStep = 0.0f;
    int direction = 1;
};
