/*
 * Makes font objects from a LOGFONTW and adds them to the GDI object table; CreateFontW packs its
 * arguments into a LOGFONTW and goes through CreateFontIndirectW.
 */
#include "text.h"

#include <cwchar>
#include "gdi_object_table.h"

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
    if (!lplf) return nullptr;
    auto font = std::make_unique<GdiFont>();
    font->logFont = *lplf;
    // Zeroing the last face-name slot bounds a face name given without a terminator.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(AddGdiObject(std::move(font)));
}

HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                         LPCWSTR pszFaceName) {
    LOGFONTW logFont{cHeight,
                     cWidth,
                     cEscapement,
                     cOrientation,
                     cWeight,
                     static_cast<BYTE>(bItalic),
                     static_cast<BYTE>(bUnderline),
                     static_cast<BYTE>(bStrikeOut),
                     static_cast<BYTE>(iCharSet),
                     static_cast<BYTE>(iOutPrecision),
                     static_cast<BYTE>(iClipPrecision),
                     static_cast<BYTE>(iQuality),
                     static_cast<BYTE>(iPitchAndFamily),
                     {}};
    // The name starts zeroed and at most 31 characters are copied, so it stays terminated; a null
    // name leaves it empty.
    if (pszFaceName) std::wcsncpy(logFont.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}
