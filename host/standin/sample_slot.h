#pragma once
// The material editor's sample slot: a square window showing a material or map on a flat sample
// plane facing the viewer, texture coordinates 0 to 1 across it (v upwards), shaded with the
// material-editor flag set so that a map knows it is drawn for the editor and not for a render.
#include <vector>
#include "host_types.h"
#include "windows.h"

class MtlBase;

class SampleSlot {
public:
    static constexpr wchar_t ClassName[] = L"MtlSampleSlot";
    static void RegisterWindowClass(HINSTANCE host);

    // The slot's window, a child of parent of size x size pixels at (x, y).
    HWND Create(HWND parent, int x, int y, int size);
    // Updates mtl at t, then shades every pixel of it (a material or a texture map; anything else
    // shows black).
    void Shade(MtlBase* mtl, TimeValue t);
    HWND Window() const { return window; }
    // Row by row from the top, as the window shows them.
    const std::vector<COLORREF>& Pixels() const { return pixels; }

private:
    static LRESULT CALLBACK SlotProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND window = nullptr;
    int size = 0;
    std::vector<COLORREF> pixels;
};
