/*
 * Stands in for the host's colour dialog: one process-wide answerer, which can be replaced at any
 * time, decides what each picker returns.
 */
#include "color_picker.h"

#include <utility>

namespace {

ColorPickerAnswerer& Answerer() {
    static ColorPickerAnswerer answerer;
    return answerer;
}

}  // namespace

void SetColorPickerAnswerer(ColorPickerAnswerer answerer) { Answerer() = std::move(answerer); }

int HSVDlg_Do(HWND, DWORD* color, POINT*, HSVCallback*, const MCHAR* title) {
    DWORD chosen = *color;
    // The answerer edits a copy, so a cancel leaves *color as it came in.
    if (!Answerer() || !Answerer()(title, chosen)) return IDCANCEL;
    *color = chosen & 0x00FFFFFF;
    return IDOK;
}
