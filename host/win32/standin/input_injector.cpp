#include "input_injector.h"

#include <optional>
#include <vector>
#include "user/input_queue.h"
#include "user/keyboard_layout.h"

namespace {

InputEvent MouseEvent(HWND window, POINT client, UINT message, WPARAM keys) {
    InputEvent e;
    e.message = message;
    e.screen = client;
    ClientToScreen(window, &e.screen);
    e.shift = keys & MK_SHIFT;
    e.control = keys & MK_CONTROL;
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

std::optional<Keystroke> KeystrokeOf(wchar_t c) {
    for (int vk = 1; vk < 256; ++vk)
        for (bool shift : {false, true})
            if (CharacterOfKey(vk, shift) == c) return Keystroke{vk, shift};
    return std::nullopt;
}

}  // namespace

void InjectMouseMove(HWND window, POINT client, WPARAM keys) { QueueInput(MouseEvent(window, client, WM_MOUSEMOVE, keys)); }

void InjectMouseButton(HWND window, POINT client, UINT message, WPARAM keys) {
    QueueInput(MouseEvent(window, client, message, keys));
}

void InjectClick(HWND window, POINT client, WPARAM keys) {
    InjectMouseButton(window, client, WM_LBUTTONDOWN, keys);
    InjectMouseButton(window, client, WM_LBUTTONUP, keys);
}

void InjectRightClick(HWND window, POINT client, WPARAM keys) {
    InjectMouseButton(window, client, WM_RBUTTONDOWN, keys);
    InjectMouseButton(window, client, WM_RBUTTONUP, keys);
}

void InjectWheel(HWND window, POINT client, short delta, WPARAM keys) {
    InputEvent e = MouseEvent(window, client, WM_MOUSEWHEEL, keys);
    e.wheelDelta = delta;
    QueueInput(e);
}

void InjectKeyDown(int virtualKey) { QueueInput(KeyEvent(virtualKey, true)); }

void InjectKeyUp(int virtualKey) { QueueInput(KeyEvent(virtualKey, false)); }

void InjectKeyPress(int virtualKey) {
    InjectKeyDown(virtualKey);
    InjectKeyUp(virtualKey);
}

bool InjectText(std::wstring_view text) {
    std::vector<Keystroke> strokes;
    for (wchar_t c : text) {
        const std::optional<Keystroke> stroke = KeystrokeOf(c);
        if (!stroke) return false;
        strokes.push_back(*stroke);
    }
    for (const Keystroke& s : strokes) {
        if (s.shift) InjectKeyDown(VK_SHIFT);
        InjectKeyPress(s.virtualKey);
        if (s.shift) InjectKeyUp(VK_SHIFT);
    }
    return true;
}
