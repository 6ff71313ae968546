#pragma once
// What only the stand-in offers: the user's mouse and keyboard, as input queued for the message
// queue. Input waits behind the messages posted before it and becomes messages only when the queue
// hands it out (see user/messages.h), so the window under the pointer, the capture and the focus
// are those of that moment. The mouse is placed at a client point of a window; the keys flags
// (MK_SHIFT, MK_CONTROL) name the keys the user holds for that input only: they go down just before
// it and come up just after it (key presses like any other), so the message's wParam and
// GetKeyState show them while it is handled, and the input after it finds them up. Mouse input
// itself leaves the keys as they are. The wheel turns over the window under the pointer, as Windows does when
// it scrolls the window under the mouse; a window that does not scroll hands it to its parent.
// Key presses go to the focus window; a WM_CHAR comes of them only through TranslateMessage.
#include <string_view>
#include "windows.h"

void InjectMouseMove(HWND window, POINT client, WPARAM keys = 0);
// message: WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN or WM_MBUTTONUP.
void InjectMouseButton(HWND window, POINT client, UINT message, WPARAM keys = 0);
// The left button pressed and released at the point.
void InjectClick(HWND window, POINT client, WPARAM keys = 0);
void InjectRightClick(HWND window, POINT client, WPARAM keys = 0);
// delta: WHEEL_DELTA (120) a notch, positive away from the user.
void InjectWheel(HWND window, POINT client, short delta, WPARAM keys = 0);
void InjectKeyDown(int virtualKey);
void InjectKeyUp(int virtualKey);
// Down and up.
void InjectKeyPress(int virtualKey);
// The key presses that type the text on a US keyboard, Shift held where a character needs it;
// false, and nothing queued, when some character has no key.
bool InjectText(std::wstring_view text);
