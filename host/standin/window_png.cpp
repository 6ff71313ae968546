/*
 * Checks that the handle names a live window before composing its picture and writing it as a PNG.
 */
#include "png_file.h"
#include "window_picture.h"

bool SaveWindowPng(HWND window, const std::string& path, std::string& error) {
    if (!IsWindow(window)) {
        error = "no such window";
        return false;
    }
    return WritePng(ComposeWindow(window), path, error);
}
