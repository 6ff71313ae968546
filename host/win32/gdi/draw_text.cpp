/*
 * Lays text out in a rectangle and draws it with the device context's realised font. DrawTextW
 * strips mnemonic marks, then Lines splits the text at line feeds and, with DT_WORDBREAK, Wrap
 * breaks each paragraph at blanks by measured run width. The widths measured once per line serve
 * both DT_CALCRECT's bounding rectangle and each line's horizontal alignment; lines are stacked
 * one font height apart, from the top or, for a single line, from its vertically aligned position.
 */
#include "draw_text.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>
#include "text_runs.h"

namespace {

// Drops each '&' and keeps the character after it, so "&File" gives "File" and "A&&B" gives "A&B";
// a '&' as the last character has nothing after it and stays.
std::wstring WithoutPrefixes(std::wstring_view text) {
    std::wstring out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == L'&' && k + 1 < text.size()) ++k;
        out += text[k];
    }
    return out;
}

// Breaks a paragraph at blanks so that each line fits the width where its words allow; the
// blanks at a break and at the paragraph's end are dropped.
void Wrap(RealisedFont& font, const std::wstring& paragraph, int width, std::vector<std::wstring>& lines) {
    std::wstring line;
    std::size_t k = 0;
    while (k < paragraph.size()) {
        const std::size_t wordStart = std::min(paragraph.find_first_not_of(L' ', k), paragraph.size());
        if (wordStart == paragraph.size()) break;
        const std::size_t wordEnd = std::min(paragraph.find(L' ', wordStart), paragraph.size());
        // The blanks from k onward are joined with the word, so blanks between words that share a
        // line are kept; a word meeting an empty line is always taken, however wide. Example: "one
        // two three" where only "one two" fits gives "one two", then "three".
        const std::wstring longer = line + paragraph.substr(k, wordEnd - k);
        if (!line.empty() && RunWidth(font, longer.c_str(), static_cast<UINT>(longer.size())) > width) {
            lines.push_back(line);
            line = paragraph.substr(wordStart, wordEnd - wordStart);
        } else {
            line = longer;
        }
        k = wordEnd;
    }
    lines.push_back(line);
}

std::vector<std::wstring> Lines(RealisedFont& font, const std::wstring& text, UINT format, int width) {
    if (format & DT_SINGLELINE) return {text};
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        std::wstring paragraph = text.substr(start, end - start);
        // A CR LF line end leaves its CR on the paragraph; it is taken off here.
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.pop_back();
        if (format & DT_WORDBREAK)
            Wrap(font, paragraph, width, lines);
        else
            lines.push_back(paragraph);
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

}  // namespace

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lprc || (cchText != 0 && !lpchText)) return 0;
    RealisedFont* font = FontOf(*dc);
    if (!font) return 0;
    // A negative count gets this far only with a non-null string, checked above, so wcslen always
    // has a pointer; a zero count with a null string reads nothing.
    const std::wstring_view given(lpchText ? lpchText : L"", cchText < 0 ? std::wcslen(lpchText) : cchText);
    const std::wstring text = format & DT_NOPREFIX ? std::wstring(given) : WithoutPrefixes(given);
    RECT& r = *lprc;
    const std::vector<std::wstring> lines = Lines(*font, text, format, r.right - r.left);
    const int lineHeight = font->Metrics().ascent + font->Metrics().descent;
    const int height = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    for (const std::wstring& line : lines)
        widths.push_back(RunWidth(*font, line.c_str(), static_cast<UINT>(line.size())));

    if (format & DT_CALCRECT) {
        // Lines always yields at least one line (empty text gives one empty line), so max_element
        // here always finds an element.
        r.right = r.left + *std::max_element(widths.begin(), widths.end());
        r.bottom = r.top + height;
        return height;
    }
    int y = r.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = r.top + (r.bottom - r.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = r.bottom - lineHeight;
    }
    ClipScope clip(*dc, format & DT_NOCLIP ? nullptr : &r);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        int x = r.left;
        if (format & DT_CENTER)
            x = r.left + (r.right - r.left - widths[k]) / 2;
        else if (format & DT_RIGHT)
            x = r.right - widths[k];
        DrawRun(*dc, *font, x, y + lineHeight * static_cast<int>(k), lines[k].c_str(),
                static_cast<UINT>(lines[k].size()));
    }
    // Example: a rectangle from top 0 to bottom 20 with a 13-pixel line centres it at y 3, so 3 +
    // 13 - 0 = 16 is returned.
    return format & DT_SINGLELINE && format & (DT_VCENTER | DT_BOTTOM) ? y + lineHeight - r.top : height;
}
