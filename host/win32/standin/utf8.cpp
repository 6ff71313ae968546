/*
 * Converts between wide strings and UTF-8 with the utf8cpp library. Each wchar_t is taken as one
 * code point.
 */
#include "utf8.h"

#include <iterator>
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
    // A lone surrogate value is no scalar value, so it becomes '?'.
    for (wchar_t c : text) AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

std::wstring Utf8ToWide(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::wstring out;
    out.reserve(valid.size());
    // After replace_invalid every sequence is valid, so utf8::next does not throw here.
    for (auto it = valid.begin(); it != valid.end();) out.push_back(static_cast<wchar_t>(utf8::next(it, valid.end())));
    return out;
}
