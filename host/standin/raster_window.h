#pragma once
// A graphics window that puts pixels into a buffer: lines over everything, filled triangles
// through a depth buffer, each in the colour the window had when it was drawn.
#include <vector>
#include "graphics_window.h"
#include "pixel_buffer.h"

class RasterWindow : public GraphicsWindow {
public:
    // Sizes the buffer to the view's window and fills it with the background.
    void Clear(COLORREF background);
    const PixelBuffer& Pixels() const { return pixels; }

protected:
    void DrawLine(const Point3& a, const Point3& b) override;
    void DrawTriangle(const Point3* s) override;

private:
    void Plot(int x, int y, COLORREF c);

    PixelBuffer pixels;
    std::vector<float> depth;
};

// A colour with channels from 0 to 1 as a Windows colour value.
COLORREF ToColorRef(const Point3& c);
