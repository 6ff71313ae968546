#pragma once
// Runs of text: characters on one line, measured and drawn from the top-left corner of their
// cell. The text calls and the text layout share them.
#include "device_context.h"
#include "font_faces.h"

// The device context's font made ready; null when its file cannot be read.
RealisedFont* FontOf(const DeviceContext& dc);
// The pixels the pen moves over the characters: their own advances, or those of dx.
int RunWidth(RealisedFont& font, const wchar_t* text, UINT count, const INT* dx = nullptr);
// In OPAQUE mode the cell is filled with the background colour first; the glyphs are drawn in
// the text colour.
void DrawRun(DeviceContext& dc, RealisedFont& font, int x, int y, const wchar_t* text, UINT count,
             const INT* dx = nullptr);

// Keeps drawing inside a logical rectangle, besides the clip rectangle, while it lives.
class ClipScope {
public:
    ClipScope(DeviceContext& dc, const RECT* r) : dc(dc), kept(dc.clip) {
        if (r) dc.NarrowClip(*r);
    }
    ~ClipScope() { dc.clip = kept; }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    DeviceContext& dc;
    RECT kept;
};
