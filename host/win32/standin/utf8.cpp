#include "utf8.h"

#include <utf8cpp/utf8.h>

void AppendUtf8(std::string& out, char32_t codePoint) {
    try {
        utf8::append(codePoint, out);
    } catch (const utf8::invalid_code_point&) {
        out.push_back('?');
    }
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}
