#pragma once
// Mouse capture, keyboard focus and the key state, as the input the stand-in's injector queues
// has left them. The stand-in has no keyboard or mouse of its own: GetAsyncKeyState answers the
// same as GetKeyState, the state of the keys and buttons as of the input message retrieved last.
#include "../wintypes.h"

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;

// Mouse input goes to the capture window, wherever the pointer is, until it is released. The
// window losing the capture gets WM_CAPTURECHANGED with the new capture window in lParam.
HWND WINAPI SetCapture(HWND hWnd);
BOOL WINAPI ReleaseCapture();
HWND WINAPI GetCapture();

// Keyboard input goes to the focus window. The old focus window gets WM_KILLFOCUS (wParam: the new
// one), then the new one WM_SETFOCUS (wParam: the old one). A null window takes the focus away;
// a disabled or invalid window cannot take it (null returned). Returns the previous focus window.
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus();

// High bit: the key is down; low bit: toggled. VK_SHIFT and VK_CONTROL are down while either of
// their left and right keys is.
SHORT WINAPI GetKeyState(int nVirtKey);
SHORT WINAPI GetAsyncKeyState(int vKey);
// The pointer's screen position, where the last injected mouse input left it.
BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
