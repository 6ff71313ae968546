#include "utf8.h"

void AppendUtf8(std::string& out, char32_t codePoint) {
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (surrogate || codePoint > 0x10FFFF) {
        out.push_back('?');
        return;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
        return;
    }
    // Lead byte: as many high bits as the sequence has bytes; then six bits per trailing byte.
    const int trailing = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    static constexpr unsigned char leadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(leadMarks[trailing] | (codePoint >> (6 * trailing))));
    for (int shift = 6 * (trailing - 1); shift >= 0; shift -= 6)
        out.push_back(static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F)));
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}
