#include "text.h"

#include <algorithm>
#include <utility>
#include "device_context.h"
#include "font_faces.h"

namespace {

RealisedFont* FontOf(const DeviceContext& dc) {
    return RealiseFont(dc.font->logFont);
}

int AdvanceOf(RealisedFont& font, const wchar_t* text, const INT* dx, UINT k) {
    return dx ? dx[k] : font.GlyphOf(text[k]).advance;
}

int Width(RealisedFont& font, const wchar_t* text, UINT count, const INT* dx) {
    int width = 0;
    for (UINT k = 0; k < count; ++k) width += AdvanceOf(font, text, dx, k);
    return width;
}

// The cell's top-left corner for the reference point (x, y) under the text alignment.
POINT CellOrigin(const DeviceContext& dc, const FontMetrics& metrics, int x, int y, int width) {
    const UINT align = dc.textAlign;
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= metrics.ascent;
    else if (align & TA_BOTTOM)
        y -= metrics.ascent + metrics.descent;
    return POINT{x, y};
}

void DrawGlyph(DeviceContext& dc, const Glyph& glyph, int penX, int baseline) {
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.ink[static_cast<std::size_t>(row) * glyph.width + column])
                dc.Plot(penX + glyph.left + column, baseline - glyph.top + row, dc.textColour);
}

// Keeps drawing inside a logical rectangle as well as the clip area until it goes.
class ClipTo {
public:
    ClipTo(DeviceContext& dc, const RECT* r) : dc(dc), kept(dc.clip) {
        if (r) dc.NarrowClip(*r);
    }
    ~ClipTo() { dc.clip = kept; }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    DeviceContext& dc;
    RECT kept;
};

}  // namespace

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                        const INT* lpDx) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || (c > 0 && !lpString)) return FALSE;
    RealisedFont* font = FontOf(*dc);
    if (!font) return FALSE;
    const FontMetrics& metrics = font->Metrics();
    if (options & ETO_OPAQUE && lprect) dc->Fill(*lprect, dc->backgroundColour);
    const bool updates = dc->textAlign & TA_UPDATECP;
    if (updates) {
        x = dc->position.x;
        y = dc->position.y;
    }
    const int width = Width(*font, lpString, c, lpDx);
    const POINT cell = CellOrigin(*dc, metrics, x, y, width);
    ClipTo clip(*dc, options & ETO_CLIPPED ? lprect : nullptr);
    if (dc->backgroundMode == OPAQUE)
        dc->Fill(RECT{cell.x, cell.y, cell.x + width, cell.y + metrics.ascent + metrics.descent},
                 dc->backgroundColour);
    int penX = cell.x;
    for (UINT k = 0; k < c; ++k) {
        DrawGlyph(*dc, font->GlyphOf(lpString[k]), penX, cell.y + metrics.ascent);
        penX += AdvanceOf(*font, lpString, lpDx, k);
    }
    if (updates) dc->position.x = x + width;
    return TRUE;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
    if (c < 0) return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || c < 0 || (c > 0 && !lpString) || !psizl) return FALSE;
    RealisedFont* font = FontOf(*dc);
    if (!font) return FALSE;
    const FontMetrics& metrics = font->Metrics();
    *psizl = SIZE{Width(*font, lpString, static_cast<UINT>(c), nullptr), metrics.ascent + metrics.descent};
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lptm) return FALSE;
    RealisedFont* font = FontOf(*dc);
    if (!font) return FALSE;
    const FontMetrics& m = font->Metrics();
    const int height = m.ascent + m.descent;
    // A variable-pitch outline font of the Swiss family, measured at 96 pixels per inch.
    constexpr BYTE variablePitchTrueType = 0x01 | 0x02 | 0x04;
    *lptm = TEXTMETRICW{height, m.ascent, m.descent, height - m.emPixels, 0, m.averageWidth, m.maxWidth,
                        m.weight, 0, 96, 96, L' ', 0xFFFC, 0x1F, L' ', 0, 0, 0,
                        static_cast<BYTE>(variablePitchTrueType | FF_SWISS), 0};
    return TRUE;
}
