#pragma once
// The texts of the list windows' rows: wide strings, at most kRowTextSize characters with the
// terminator.
#include <cwchar>
#include <string>

constexpr int kRowTextSize = 256;

// The node name as the windows draw it, whatever the host's string type.
std::wstring WideName(const wchar_t* name);
std::wstring WideName(const char* name);

// Formats a row whose format begins with the node's name as "%.*ls". A name that would push the
// text past the buffer is cut, so the values after it always show whole.
template <class... Values>
void FormatRowText(wchar_t (&text)[kRowTextSize], const wchar_t* format, const std::wstring& name,
                   Values... values) {
    int fixed = std::swprintf(text, kRowTextSize, format, 0, L"", values...);
    int room = fixed < 0 ? 0 : kRowTextSize - 1 - fixed;
    int shown = static_cast<int>(name.size()) < room ? static_cast<int>(name.size()) : room;
    if (std::swprintf(text, kRowTextSize, format, shown, name.c_str(), values...) < 0) text[0] = L'\0';
}
