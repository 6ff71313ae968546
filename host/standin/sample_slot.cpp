#include "sample_slot.h"

#include <algorithm>
#include "mtl.h"
#include "mtl_base.h"
#include "texmap.h"
#include "host_window_classes.h"

namespace {

BYTE channel(float v) { return static_cast<BYTE>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

AColor shadePoint(MtlBase* mtl, ShadeContext& sc) {
    switch (mtl ? mtl->SuperClassID() : 0) {
    case MATERIAL_CLASS_ID:
        static_cast<Mtl*>(mtl)->Shade(sc);
        return sc.out.c;
    case TEXMAP_CLASS_ID:
        return static_cast<Texmap*>(mtl)->EvalColor(sc);
    default:
        return AColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

}  // namespace

void SampleSlot::RegisterWindowClass(HINSTANCE host) {
    RegisterHostWindowClass(host, ClassName, SlotProc);
}

HWND SampleSlot::Create(HWND parent, int x, int y, int sz) {
    size = sz;
    pixels.assign(static_cast<std::size_t>(size) * size, RGB(0, 0, 0));
    window = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, x, y, size, size, parent, nullptr, nullptr, this);
    return window;
}

// The plane spans -1 to 1 in camera x and y at depth 1 in front of the eye; the object's frame is
// the camera's, so a map that works in object space sees the same plane.
void SampleSlot::Shade(MtlBase* mtl, TimeValue t) {
    // As a render does: the object takes in its parameters at t before it is asked for a colour.
    if (mtl) {
        Interval valid = FOREVER;
        mtl->Update(t, valid);
    }
    ShadeContext sc;
    sc.mtlEditor = TRUE;
    sc.time = t;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            sc.NewSample();
            sc.point = Point3(2.0f * u - 1.0f, 2.0f * v - 1.0f, 1.0f);
            sc.uvw = Point3(u, v, 0.0f);
            const AColor c = shadePoint(mtl, sc);
            pixels[static_cast<std::size_t>(y) * size + x] = RGB(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK SampleSlot::SlotProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* slot = WindowOwner<SampleSlot>(hwnd, msg, lParam);
    if (msg != WM_PAINT || !slot) return DefWindowProcW(hwnd, msg, wParam, lParam);
    slot->paint();
    return 0;
}

void SampleSlot::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) SetPixel(dc, x, y, pixels[static_cast<std::size_t>(y) * size + x]);
    EndPaint(window, &ps);
}
