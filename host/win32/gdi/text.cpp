/*
 * Draws and measures text with the device context's realised font. ExtTextOutW places a run by the
 * text alignment through CellOrigin and draws it with DrawRun; TextOutW forwards to it. Widths
 * come from RunWidth and heights from ascent plus descent.
 */
#include "text.h"

#include "text_runs.h"

namespace {

// The cell's top-left corner for the reference point (x, y) under the text alignment.
POINT CellOrigin(const DeviceContext& dc, const FontMetrics& metrics, int x, int y, int width) {
    const UINT align = dc.textAlign;
    // TA_CENTER holds TA_RIGHT's bit and TA_BASELINE holds TA_BOTTOM's, so the wider value is
    // tested for equality first. Example: TA_CENTER with width 41 at x 100 gives 80.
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
    // With TA_UPDATECP the given x and y are ignored; the run starts at the current position,
    // whose x then moves on by the run's width.
    if (updates) {
        x = dc->position.x;
        y = dc->position.y;
    }
    // lpDx is measured too, so given advances count toward alignment and the position update.
    const int width = RunWidth(*font, lpString, c, lpDx);
    const POINT cell = CellOrigin(*dc, metrics, x, y, width);
    ClipScope clip(*dc, options & ETO_CLIPPED ? lprect : nullptr);
    DrawRun(*dc, *font, cell.x, cell.y, lpString, c, lpDx);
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
    *psizl = SIZE{RunWidth(*font, lpString, static_cast<UINT>(c)), metrics.ascent + metrics.descent};
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lptm) return FALSE;
    RealisedFont* font = FontOf(*dc);
    if (!font) return FALSE;
    const FontMetrics& m = font->Metrics();
    // Example: ascent 11, descent 3 and an em of 11 pixels give height 14 and internal leading 3.
    const int height = m.ascent + m.descent;
    // A variable-pitch outline font of the Swiss family, measured at 96 pixels per inch.
    constexpr BYTE variablePitchTrueType = 0x01 | 0x02 | 0x04;
    *lptm = TEXTMETRICW{height, m.ascent, m.descent, height - m.emPixels, 0, m.averageWidth, m.maxWidth,
                        m.weight, 0, 96, 96, L' ', 0xFFFC, 0x1F, L' ', 0, 0, 0,
                        static_cast<BYTE>(variablePitchTrueType | FF_SWISS), 0};
    return TRUE;
}
