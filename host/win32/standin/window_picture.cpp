/*
 * Builds one picture of a window tree. For each window it paints the non-client frame through a
 * buffer device context and copies the painted pixels of the client surface. It then recurses into
 * the visible children, clipped to the part of the client area that is shown. Children are walked
 * from the back of the top-first z-order list, so the topmost child is drawn last.
 */
#include "window_picture.h"

#include "buffer_dc.h"
#include "window_record.h"

namespace {

void DrawFrame(const WindowRecord& w, PixelBuffer& image, POINT origin, const RECT& clip) {
    const HDC dc = CreateBufferDC(image, nullptr);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    // IntersectClipRect takes logical coordinates, so the image clip is shifted back by the
    // viewport origin set above.
    IntersectClipRect(dc, clip.left - origin.x, clip.top - origin.y, clip.right - origin.x, clip.bottom - origin.y);
    DrawNonClientArea(w, dc);
    DeleteBufferDC(dc);
}

// Draws the window with its top-left corner at origin in the image, inside clip.
void Compose(const WindowRecord& w, PixelBuffer& image, POINT origin, RECT clip) {
    const RECT bounds{origin.x, origin.y, origin.x + w.rect.right - w.rect.left, origin.y + w.rect.bottom - w.rect.top};
    // The clip narrows to the window's own rectangle, and nothing of the window is drawn when the
    // two do not meet.
    if (!IntersectRect(&clip, &clip, &bounds)) return;
    DrawFrame(w, image, origin, clip);
    RECT client = ClientAreaInWindow(w);
    OffsetRect(&client, origin.x, origin.y);
    RECT shown;
    if (!IntersectRect(&shown, &clip, &client)) return;
    for (int y = shown.top; y < shown.bottom; ++y) {
        for (int x = shown.left; x < shown.right; ++x) {
            const int sx = x - client.left, sy = y - client.top;
            // Pixels beyond the surface's size are skipped and keep what lies behind them.
            if (sx >= w.surface.width || sy >= w.surface.height) continue;
            const COLORREF c = w.surface.At(sx, sy);
            // Unpainted pixels are skipped, so the parent's pixels or the face colour show
            // through.
            if (c != UnpaintedPixel) image.Set(x, y, c);
        }
    }
    for (auto child = w.children.rbegin(); child != w.children.rend(); ++child) {
        const WindowRecord* c = FindWindowRecord(*child);
        // A child's rectangle is in its parent's client coordinates. With the client area at
        // (4,24) in the image and a child at (10,10), the child is drawn at (14,34).
        if (c && (c->style & WS_VISIBLE)) Compose(*c, image, {client.left + c->rect.left, client.top + c->rect.top}, shown);
    }
}

}  // namespace

PixelBuffer ComposeWindow(HWND window) {
    PixelBuffer image;
    const WindowRecord* w = FindWindowRecord(window);
    if (!w) return image;
    // The image starts in the face colour, which shows wherever no window painted.
    image.Resize(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, GetSysColor(COLOR_BTNFACE));
    Compose(*w, image, {0, 0}, {0, 0, image.width, image.height});
    return image;
}
