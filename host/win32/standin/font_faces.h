#pragma once
// Fonts made ready to measure and draw: every face name is served by the one sans-serif font
// file (and its bold cut) found when the project was configured, rasterised by FreeType with full
// hinting into one-bit glyphs, so text has crisp edges and exactly the text colour.
#include <string>
#include <vector>
#include "gdi/text.h"

struct Glyph {
    int advance = 0;          // pixels the pen moves on
    int left = 0, top = 0;    // of the bitmap, from the pen on the baseline (top upward)
    int width = 0, rows = 0;
    std::vector<unsigned char> ink;  // rows x width, 1 where the glyph covers the pixel
};

struct FontMetrics {
    int emPixels = 0;
    int ascent = 0, descent = 0;  // the cell above and below the baseline
    int averageWidth = 0, maxWidth = 0;
    int weight = FW_NORMAL;
};

class RealisedFont {
public:
    virtual ~RealisedFont() = default;
    virtual const FontMetrics& Metrics() const = 0;
    virtual const Glyph& GlyphOf(wchar_t c) = 0;
};

// The font for the logical font, shared by all who ask for the same size and weight; null when
// the font file cannot be read, after one line on stderr that says why.
RealisedFont* RealiseFont(const LOGFONTW& logFont);
