/*
 * Turns logical font requests into FreeType faces whose glyphs are rendered as one-bit ink masks.
 * Fonts are cached by logical height and by whether the weight counts as bold, so each pair loads
 * and sizes its face once, and each face renders each character once. A failure returns null,
 * leaves nothing cached and prints at most one message for the whole process.
 */
#include "font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// A size of 0 asks for the usual size: that of the dialog font.
constexpr int DefaultEmPixels = 11;
// Weights from this value up load the bold face, and the font reports FW_BOLD; any lighter weight
// reports FW_NORMAL.
constexpr int BoldWeight = 600;

class FreeTypeFont : public RealisedFont {
public:
    FreeTypeFont(FT_Face face, int weight) : face(face) { metrics.weight = weight; }
    ~FreeTypeFont() override { FT_Done_Face(face); }

    // Sizes the face from the logical height: a negative one is the em, a positive one the cell
    // (ascent plus descent, as Windows measures them from the font's Windows metrics).
    bool Size(LONG height) {
        // Without an OS/2 table the face's ascender and descender stand in; the descender is
        // negative, so subtracting it gives the cell height.
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double units = face->units_per_EM;
        const double cellUnits = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
        // Example: height 20, 2048 units per em and a 2400-unit cell give 20 * 2048 / 2400 =
        // 17.07, so a 17-pixel em; height -12 gives 12.
        int em = height < 0 ? -height : height > 0 ? static_cast<int>(std::lround(height * units / cellUnits))
                                                   : DefaultEmPixels;
        // A small positive height can round to 0 when the cell is much taller than the em.
        if (em < 1) em = 1;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em))) return false;
        const double scale = em / units;
        metrics.emPixels = em;
        metrics.ascent = static_cast<int>(std::lround((os2 ? os2->usWinAscent : face->ascender) * scale));
        metrics.descent = static_cast<int>(std::lround((os2 ? os2->usWinDescent : -face->descender) * scale));
        metrics.maxWidth = static_cast<int>(std::lround(face->max_advance_width * scale));
        // The fallback measures 'x' through GlyphOf, which only works because the pixel size has
        // already been set above.
        metrics.averageWidth = os2 && os2->xAvgCharWidth > 0
                                   ? static_cast<int>(std::lround(os2->xAvgCharWidth * scale))
                                   : GlyphOf(L'x').advance;
        return true;
    }

    const FontMetrics& Metrics() const override { return metrics; }

    const Glyph& GlyphOf(wchar_t c) override {
        const auto found = glyphs.find(c);
        if (found != glyphs.end()) return found->second;
        // The entry is created before loading, so a failed load leaves a default Glyph cached and
        // is never retried. References into an unordered_map stay valid when it grows, so
        // returning one is sound.
        Glyph& glyph = glyphs[c];
        // A character the font lacks is drawn as the font's missing-glyph box.
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return glyph;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // FreeType gives the advance in 1/64 pixels; adding 32 before the shift rounds to the
        // nearest pixel: 448 gives 7, and 480 gives 8.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.ink.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y) {
            // The row stride is the bitmap's pitch, which can be larger than width / 8.
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < glyph.width; ++x)
                glyph.ink[static_cast<std::size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
        return glyph;
    }

private:
    FT_Face face;
    FontMetrics metrics;
    std::unordered_map<wchar_t, Glyph> glyphs;
};

struct Fonts {
    std::mutex lock;
    FT_Library library = nullptr;
    bool reported = false;
    // Only height and boldness pick a cached font; every other LOGFONTW field shares that entry.
    std::map<std::pair<LONG, bool>, std::unique_ptr<FreeTypeFont>> realised;
};

Fonts& AllFonts() {
    static auto& fonts = *new Fonts;
    return fonts;
}

void Report(Fonts& fonts, const char* what, const char* path, FT_Error code) {
    // Only the first failure in the process is printed.
    if (std::exchange(fonts.reported, true)) return;
    std::fprintf(stderr, "gdi: %s %s (FreeType error %d); text is not drawn\n", what, path, code);
}

}  // namespace

RealisedFont* RealiseFont(const LOGFONTW& logFont) {
    Fonts& fonts = AllFonts();
    std::lock_guard lock(fonts.lock);
    const bool bold = logFont.lfWeight >= BoldWeight;
    // A miss inserts an empty slot, which stays empty if any step below fails, so the next request
    // tries again.
    auto& slot = fonts.realised[{logFont.lfHeight, bold}];
    if (slot) return slot.get();
    // The FreeType library is started on the first cache miss, under the lock.
    if (!fonts.library) {
        if (const FT_Error code = FT_Init_FreeType(&fonts.library)) {
            Report(fonts, "cannot start the font rasteriser for", ORVALIS_UI_FONT, code);
            return nullptr;
        }
    }
    const char* path = bold ? ORVALIS_UI_BOLD_FONT : ORVALIS_UI_FONT;
    FT_Face face = nullptr;
    if (const FT_Error code = FT_New_Face(fonts.library, path, 0, &face)) {
        Report(fonts, "cannot read the interface font", path, code);
        return nullptr;
    }
    auto font = std::make_unique<FreeTypeFont>(face, bold ? FW_BOLD : FW_NORMAL);
    if (!font->Size(logFont.lfHeight)) {
        Report(fonts, "cannot size the interface font", path, 0);
        // The unique_ptr frees the font here, and its destructor releases the face.
        return nullptr;
    }
    slot = std::move(font);
    return slot.get();
}
