#pragma once
// UTF-8, the stand-in's 8-bit code page: file names and the 8-bit (A) forms of the calls use it.
#include <string>
#include <string_view>

// Appends the UTF-8 bytes of one code point; one that is no Unicode scalar value becomes '?'.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string WideToUtf8(std::wstring_view text);
// Invalid UTF-8 becomes U+FFFD, one for each bad sequence.
std::wstring Utf8ToWide(std::string_view text);
