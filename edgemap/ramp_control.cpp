/*
 * Runs the ramp control window. The window procedure finds the IGradientRamp stored in the
 * window's user-data slot, converts the mouse x into a ramp position and pick tolerance, and hands
 * the message to a press, move or release handler. A left press selects, adds or duplicates a
 * marker, flags it dragged and captures the mouse; moves reposition the dragged marker and
 * re-sort; the left release drops it, and a right release removes the marker near the pointer.
 * Handlers that change markers redraw and post the parent the marker found again by flag, because
 * sorting moves markers in the array.
 */
#include "edgemap/ramp_control.h"
#include "edgemap/ramp_control_class_desc.h"

#include <cmath>
#include "color_picker.h"
#include "edgemap/ramp_drawing.h"
#include "plugin/module_state.h"

IGradientRamp::IGradientRamp(HWND window, GradientRamp* ramp) : window(window), ramp(ramp) {
    // Until this runs the window procedure finds no interface and passes every message to default
    // processing.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

IGradientRamp::~IGradientRamp() {
    // The slot is cleared before the window is destroyed, so messages sent during destruction go
    // to default processing rather than to this object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    window = nullptr;
    ramp = nullptr;
}

ATOM RegisterGradientRampClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The own DC keeps the drawing state between the paints of every mouse move of a drag.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GradientRampWndProc;
    wc.hInstance = GetModuleInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The ramp paints every pixel itself, so the system erases nothing first.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = L"CustGradientRamp";
    return RegisterClassExW(&wc);
}

IGradientRamp* RampFromWindow(HWND window, int slot) {
    return reinterpret_cast<IGradientRamp*>(GetWindowLongPtrW(window, slot));
}

namespace {

constexpr float NearZero = 0.0001f;

// Where the mouse is along the ramp, and how near a marker must be to be picked.
struct RampPointer {
    RampPointer(HWND window, int markerSize, LPARAM lParam) {
        // The cast to short keeps the sign of x when the captured mouse is left of the window.
        const int x = static_cast<short>(LOWORD(lParam));
        w = static_cast<float>(RampWidth(RampInnerRect(window, markerSize)));
        // Example: a client area 0..200 with markerSize 8 gives an inner width of 193; x = 100
        // gives position 96/193 ≈ 0.497 and tolerance 8/193 ≈ 0.041, one marker width.
        position = static_cast<float>(x - markerSize / 2) / w;
        tolerance = static_cast<float>(markerSize) / w;
    }
    // The position held to the ramp; within a hair of 0 counts as 0.
    float Clamped() const { return Clamp(position); }
    static float Clamp(float pos) {
        if (pos < NearZero) return 0.0f;
        return pos > 1.0f ? 1.0f : pos;
    }

    float w;
    float position;
    float tolerance;
};

void NotifyParent(HWND window, UINT message, RampMarker* marker) {
    // Posted rather than sent, so the parent handles it after this handler returns.
    PostMessageW(GetParent(window), message, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(marker));
}

DWORD ToColorRef(const AColor& c) { return RampColorRef(c); }
AColor FromColorRef(DWORD c, float alpha) {
    return AColor(GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, alpha);
}

// Ctrl-click: the user picks the display colour the marker shows now, and every marker takes
// both of its display colours.
void EditDisplayColor(GradientRamp& ramp, HWND window, RampMarker& m) {
    const bool selected = (m.flags & MARKER_SELECTED) != 0;
    AColor& color = selected ? m.activeColor : m.reactiveColor;
    DWORD value = ToColorRef(color);
    HSVDlg_Do(window, &value, nullptr, nullptr,
              selected ? _M("Setup active marker color") : _M("Setup reactive marker color"));
    // The old colour's alpha is kept; only the channels come from the picker.
    color = FromColorRef(value, color.a);
    // Spreads this marker's two display colours to every marker.
    ramp.SetMarkerDisplayColors(m.activeColor, m.reactiveColor);
}

void PressLeft(GradientRamp& ramp, HWND window, const RampPointer& pointer) {
    // Capture keeps moves and the release arriving when the pointer leaves the window; ReleaseLeft
    // releases it after every press, Ctrl-click included.
    SetCapture(window);
    // Cleared first because FindMarkerNear returns any dragged marker ahead of the one under the
    // pointer.
    ramp.SetFlagOnAll(MARKER_DRAGGED, false);
    // A press in the left margin picks as far right of 0 as it lies left of it.
    const float pos = RampPointer::Clamp(std::fabs(pointer.position));
    RampMarker* m = nullptr;
    if (GetKeyState(VK_SHIFT) < 0) {
        m = ramp.DuplicateSelectedMarker(pos);
        // Clears the old selection; m stays valid because only flags change.
        ramp.ClearMarkerSelection();
    } else if (GetKeyState(VK_CONTROL) < 0) {
        if (RampMarker* hit = ramp.FindMarkerNear(pos, pointer.tolerance)) EditDisplayColor(ramp, window, *hit);
        DrawRamp(ramp, window);
        return;
    } else {
        ramp.ClearMarkerSelection();
        m = ramp.FindMarkerNear(pos, pointer.tolerance);
        // The new marker takes the ramp's colour at the pointer, so the ramp looks unchanged until
        // the marker is edited.
        if (!m) m = ramp.AddMarker(pos, ramp.SampleRampColor(pos));
    }
    if (m) m->flags |= MARKER_SELECTED | MARKER_DRAGGED;
}

void MoveDragged(GradientRamp& ramp, HWND window, const RampPointer& pointer, WPARAM keys) {
    RampMarker* dragged = ramp.FindMarkerByFlag(MARKER_DRAGGED);
    // Only with the left button alone: a move with Shift, Ctrl or another button held changes
    // nothing.
    if (!dragged || keys != MK_LBUTTON) return;
    dragged->position = pointer.Clamped();
    ramp.SortAndMergeMarkers();
    DrawRamp(ramp, window);
    // Looked up again by flag because the sort may move the marker, and a merge may erase it,
    // which posts null.
    NotifyParent(window, WM_RAMP_MARKER_MOVED, ramp.FindMarkerByFlag(MARKER_DRAGGED));
}

void ReleaseLeft(GradientRamp& ramp, HWND window, const RampPointer& pointer) {
    if (RampMarker* dragged = ramp.FindMarkerByFlag(MARKER_DRAGGED)) {
        dragged->flags &= ~MARKER_DRAGGED;
        dragged->position = pointer.Clamped();
        ramp.SortAndMergeMarkers();
        DrawRamp(ramp, window);
        // Reported by the selected flag, since the drag flag is already off; a marker merged away
        // leaves null.
        NotifyParent(window, WM_RAMP_MARKER_SELECTED, ramp.FindMarkerByFlag(MARKER_SELECTED));
    }
    ReleaseCapture();
}

void ReleaseRight(GradientRamp& ramp, HWND window, const RampPointer& pointer) {
    // Uses the unclamped position, so a click in a margin reaches an end marker only within the
    // tolerance.
    ramp.RemoveMarkerNear(pointer.position, pointer.tolerance);
    DrawRamp(ramp, window);
    NotifyParent(window, WM_RAMP_MARKER_SELECTED, ramp.FindMarkerByFlag(MARKER_SELECTED));
}

}  // namespace

LRESULT CALLBACK GradientRampWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    IGradientRamp* control = RampFromWindow(window, GWLP_USERDATA);
    if (!control || !control->ramp) return DefWindowProcW(window, message, wParam, lParam);
    GradientRamp& ramp = *control->ramp;
    // Built for every message, though only the mouse handlers read it.
    const RampPointer pointer(window, ramp.markerSize, lParam);
    switch (message) {
        case WM_ERASEBKGND:
        case WM_RAMP_REDRAW:
            DrawRamp(ramp, window);
            return 0;
        case WM_LBUTTONDOWN:
            PressLeft(ramp, window, pointer);
            return 0;
        case WM_MOUSEMOVE:
            MoveDragged(ramp, window, pointer, wParam);
            return 0;
        case WM_LBUTTONUP:
            ReleaseLeft(ramp, window, pointer);
            return 0;
        case WM_RBUTTONUP:
            ReleaseRight(ramp, window, pointer);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
