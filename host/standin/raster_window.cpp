#include "raster_window.h"
#include <algorithm>
#include <cmath>
#include <limits>

COLORREF ToColorRef(const Point3& c) {
    auto channel = [](float v) { return static_cast<COLORREF>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return channel(c.x) | (channel(c.y) << 8) | (channel(c.z) << 16);
}

void RasterWindow::Clear(COLORREF background) {
    pixels.Resize(getWinSizeX(), getWinSizeY(), background);
    depth.assign(pixels.pixels.size(), std::numeric_limits<float>::infinity());
}

void RasterWindow::Plot(int x, int y, COLORREF c) {
    if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height) pixels.Set(x, y, c);
}

void RasterWindow::DrawLine(const Point3& a, const Point3& b) {
    COLORREF c = ToColorRef(lineColor);
    float dx = b.x - a.x, dy = b.y - a.y;
    // Lines far outside the window would take long to walk and show nothing.
    float limit = 4.0f * static_cast<float>(std::max(pixels.width, pixels.height) + 1);
    // Written so that a corner of no number (a far vertex through the projection) fails it too.
    if (!(std::fabs(a.x) <= limit && std::fabs(a.y) <= limit && std::fabs(b.x) <= limit && std::fabs(b.y) <= limit))
        return;
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
        float u = steps ? static_cast<float>(i) / steps : 0.0f;
        Plot(static_cast<int>(std::floor(a.x + dx * u)), static_cast<int>(std::floor(a.y + dy * u)), c);
    }
}

void RasterWindow::DrawTriangle(const Point3* s) {
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    // A triangle with a corner of no number or at infinity, or too large for its area to be a
    // number, covers no pixel that can be worked out.
    if (area == 0 || !std::isfinite(area)) return;
    COLORREF c = ToColorRef(fillColor);
    // Clamped to the window while still floats: a corner far outside it would not fit an int.
    const float right = static_cast<float>(pixels.width - 1), bottom = static_cast<float>(pixels.height - 1);
    int x0 = static_cast<int>(std::clamp(std::floor(std::min({s[0].x, s[1].x, s[2].x})), 0.0f, right + 1.0f));
    int x1 = static_cast<int>(std::clamp(std::ceil(std::max({s[0].x, s[1].x, s[2].x})), -1.0f, right));
    int y0 = static_cast<int>(std::clamp(std::floor(std::min({s[0].y, s[1].y, s[2].y})), 0.0f, bottom + 1.0f));
    int y1 = static_cast<int>(std::clamp(std::ceil(std::max({s[0].y, s[1].y, s[2].y})), -1.0f, bottom));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float w0 = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
            float w1 = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
            float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x);
            if (z >= depth[i]) continue;
            depth[i] = z;
            pixels.Set(x, y, c);
        }
    }
}
