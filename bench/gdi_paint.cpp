// Painting as the controls paint: a ramp control of 308 columns, each drawn with a pen made and
// deleted for it, plus its marker triangles as regions; and a list of 11 rows of swatches and
// text. A drag repaints the ramp after every mouse move, so a repaint should stay well under a
// millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <windows.h>
#include "buffer_dc.h"

namespace {

void RampRepaint(benchmark::State& state) {
    PixelBuffer buffer;
    buffer.Resize(308, 30, 0);
    const HDC dc = CreateBufferDC(buffer, nullptr);
    for (auto _ : state) {
        for (int x = 0; x < buffer.width; ++x) {
            const HPEN pen = CreatePen(PS_SOLID, 1, RGB(x & 255, 128, 255 - (x & 255)));
            const HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, x, buffer.height, nullptr);
            LineTo(dc, x, -1);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        for (int marker = 0; marker < 3; ++marker) {
            const int px = 4 + marker * 150;
            const POINT bottom[] = {{px - 4, 30}, {px + 4, 30}, {px, 22}, {px - 4, 30}};
            const HRGN region = CreatePolygonRgn(bottom, 4, ALTERNATE);
            const HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
            FillRgn(dc, region, brush);
            DeleteObject(region);
            DeleteObject(brush);
        }
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    DeleteBufferDC(dc);
}
BENCHMARK(RampRepaint)->Unit(benchmark::kMicrosecond);

void ListRepaint(benchmark::State& state) {
    PixelBuffer buffer;
    buffer.Resize(132, 170, 0);
    const HDC dc = CreateBufferDC(buffer, nullptr);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring row = L"Insert 07 | id: 7 | split";
    for (auto _ : state) {
        SetDCBrushColor(dc, RGB(220, 220, 220));
        Rectangle(dc, 0, 0, buffer.width, buffer.height);
        for (int i = 0; i < 11; ++i) {
            const int y0 = i * 15;
            SetDCPenColor(dc, RGB(220, 220, 220));
            Rectangle(dc, 1, y0 + 1, 130, y0 + 16);
            SetDCPenColor(dc, 0);
            SetDCBrushColor(dc, RGB(28, 149, 177));
            Rectangle(dc, 3, y0 + 4, 9, y0 + 13);
            TextOutW(dc, 11, y0 + 2, row.c_str(), static_cast<int>(row.size()));
        }
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    DeleteBufferDC(dc);
}
BENCHMARK(ListRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
