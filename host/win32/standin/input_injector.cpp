/*
 * Turns scripted mouse and keyboard actions into InputEvent records queued in order through
 * QueueInput. Mouse points are converted from a window's client coordinates to screen coordinates
 * as they are queued. The MK_CONTROL and MK_SHIFT flags become separate key events wrapped around
 * the mouse events. Text is mapped character by character to a virtual key and Shift state through
 * CharacterOfKey, and is queued only when every character maps.
 */
#include "input_injector.h"

#include <initializer_list>
#include <optional>
#include <vector>
#include "user/input_queue.h"
#include "user/keyboard_layout.h"

namespace {

InputEvent MouseEvent(HWND window, POINT client, UINT message) {
    InputEvent e;
    e.message = message;
    e.screen = client;
    // ClientToScreen uses the window's position at this moment, so the screen point is fixed when
    // the event is queued, not when it is handed out.
    ClientToScreen(window, &e.screen);
    return e;
}

InputEvent KeyEvent(int virtualKey, bool down) {
    InputEvent e;
    e.message = down ? WM_KEYDOWN : WM_KEYUP;
    e.virtualKey = virtualKey;
    return e;
}

struct Keystroke {
    int virtualKey;
    bool shift;
};

// Tries keys 1 to 255, and for each key unshifted before shifted, returning the first match; a
// character that two keys type therefore comes from the lower virtual-key code.
std::optional<Keystroke> KeystrokeOf(wchar_t c) {
    for (int vk = 1; vk < 256; ++vk)
        for (bool shift : {false, true})
            if (CharacterOfKey(vk, shift) == c) return Keystroke{vk, shift};
    return std::nullopt;
}

// Queues the mouse events with the keys held down for them only: Ctrl and Shift go down before
// the first and come up after the last, as the user holds a key for a click and lets go.
void QueueWithKeys(WPARAM keys, std::initializer_list<InputEvent> events) {
    // Keys are released in the reverse order of pressing: Control down, Shift down, the events,
    // Shift up, Control up. Any other flags in keys are ignored.
    if (keys & MK_CONTROL) InjectKeyDown(VK_CONTROL);
    if (keys & MK_SHIFT) InjectKeyDown(VK_SHIFT);
    for (const InputEvent& e : events) QueueInput(e);
    if (keys & MK_SHIFT) InjectKeyUp(VK_SHIFT);
    if (keys & MK_CONTROL) InjectKeyUp(VK_CONTROL);
}

}  // namespace

void InjectMouseMove(HWND window, POINT client, WPARAM keys) {
    QueueWithKeys(keys, {MouseEvent(window, client, WM_MOUSEMOVE)});
}

void InjectMouseButton(HWND window, POINT client, UINT message, WPARAM keys) {
    QueueWithKeys(keys, {MouseEvent(window, client, message)});
}

void InjectClick(HWND window, POINT client, WPARAM keys) {
    QueueWithKeys(keys, {MouseEvent(window, client, WM_LBUTTONDOWN), MouseEvent(window, client, WM_LBUTTONUP)});
}

void InjectRightClick(HWND window, POINT client, WPARAM keys) {
    QueueWithKeys(keys, {MouseEvent(window, client, WM_RBUTTONDOWN), MouseEvent(window, client, WM_RBUTTONUP)});
}

void InjectWheel(HWND window, POINT client, short delta, WPARAM keys) {
    // The delta is set after the point is converted and is queued with the same key wrapping as
    // the other mouse events.
    InputEvent e = MouseEvent(window, client, WM_MOUSEWHEEL);
    e.wheelDelta = delta;
    QueueWithKeys(keys, {e});
}

void InjectKeyDown(int virtualKey) { QueueInput(KeyEvent(virtualKey, true)); }

void InjectKeyUp(int virtualKey) { QueueInput(KeyEvent(virtualKey, false)); }

void InjectKeyPress(int virtualKey) {
    InjectKeyDown(virtualKey);
    InjectKeyUp(virtualKey);
}

bool InjectText(std::wstring_view text) {
    // Every character is mapped before any is queued, so one character without a key leaves the
    // queue untouched.
    std::vector<Keystroke> strokes;
    for (wchar_t c : text) {
        const std::optional<Keystroke> stroke = KeystrokeOf(c);
        if (!stroke) return false;
        strokes.push_back(*stroke);
    }
    for (const Keystroke& s : strokes) {
        // Shift wraps each shifted character on its own: "AB" queues Shift down, A, Shift up,
        // Shift down, B, Shift up.
        if (s.shift) InjectKeyDown(VK_SHIFT);
        InjectKeyPress(s.virtualKey);
        if (s.shift) InjectKeyUp(VK_SHIFT);
    }
    return true;
}
