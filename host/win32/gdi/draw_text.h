#pragma once
// Text laid out in a rectangle: lines, word wrapping, alignment, as controls draw their captions.
// A '&' marks the next character as the keyboard mnemonic ("&&" is a '&'); the mark is taken out
// and not underlined, as Windows draws while keyboard cues are hidden.
#include "../wintypes.h"

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE only
constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE only
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// cchText -1 draws up to the terminating zero. Returns the height of the text (with DT_VCENTER or
// DT_BOTTOM, the distance from the rectangle's top to the text's bottom), 0 on failure.
// DT_CALCRECT draws nothing and moves lprc's right and bottom edges to bound the text.
int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
