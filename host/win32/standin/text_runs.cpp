/*
 * Measures and draws one line of glyphs. Each character's advance comes from dx when it is given
 * and from the font's glyph otherwise. Glyph bitmaps are plotted pixel by pixel in the text
 * colour, with the baseline at the cell's top plus the ascent.
 */
#include "text_runs.h"

namespace {

int AdvanceOf(RealisedFont& font, const wchar_t* text, const INT* dx, UINT k) {
    // When dx is given it replaces the glyph advance entirely and needs an entry for every
    // character of the run.
    return dx ? dx[k] : font.GlyphOf(text[k]).advance;
}

void DrawGlyph(DeviceContext& dc, const Glyph& glyph, int penX, int baseline) {
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.ink[static_cast<std::size_t>(row) * glyph.width + column])
                dc.Plot(penX + glyph.left + column, baseline - glyph.top + row, dc.textColour);
}

}  // namespace

RealisedFont* FontOf(const DeviceContext& dc) {
    return RealiseFont(dc.font->logFont);
}

int RunWidth(RealisedFont& font, const wchar_t* text, UINT count, const INT* dx) {
    int width = 0;
    for (UINT k = 0; k < count; ++k) width += AdvanceOf(font, text, dx, k);
    return width;
}

void DrawRun(DeviceContext& dc, RealisedFont& font, int x, int y, const wchar_t* text, UINT count,
             const INT* dx) {
    const FontMetrics& metrics = font.Metrics();
    if (dc.backgroundMode == OPAQUE)
        dc.Fill(RECT{x, y, x + RunWidth(font, text, count, dx), y + metrics.ascent + metrics.descent},
                dc.backgroundColour);
    int penX = x;
    for (UINT k = 0; k < count; ++k) {
        // Glyphs are still drawn from their own bitmaps when dx moves the pen, so a narrow dx
        // makes neighbouring glyphs overlap.
        DrawGlyph(dc, font.GlyphOf(text[k]), penX, y + metrics.ascent);
        penX += AdvanceOf(font, text, dx, k);
    }
}
