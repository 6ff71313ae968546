#pragma once
// The host's modal colour picker. The stand-in shows no dialog: whoever plays the user (the app's
// script, a test) installs an answerer that is asked in its place.
#include <functional>
#include "host_types.h"

class HSVCallback;

// The user's answer to the picker titled `title` opened on `color`: true and the colour chosen,
// or false when the picker is cancelled.
using ColorPickerAnswerer = std::function<bool(const MCHAR* title, DWORD& color)>;

// Replaces the answerer; an empty one cancels every picker.
void SetColorPickerAnswerer(ColorPickerAnswerer answerer);

// Edits *color (0x00BBGGRR) in place; IDOK when the user chose a colour, IDCANCEL otherwise, the
// colour then unchanged. position and callback are the host's (where the picker opens, who hears
// every intermediate colour) and have no effect here.
int HSVDlg_Do(HWND owner, DWORD* color, POINT* position, HSVCallback* callback, const MCHAR* title);
