#include "terrain/list_row_text.h"

#include <cwchar>

std::wstring WideName(const wchar_t* name) { return name; }

std::wstring WideName(const char* name) {
    // 8-bit host strings are in the user's code page; a byte that does not convert shows as '?'.
    std::wstring wide;
    std::mbstate_t state{};
    const char* end = name + std::char_traits<char>::length(name);
    while (name < end) {
        wchar_t c = 0;
        size_t used = std::mbrtowc(&c, name, static_cast<size_t>(end - name), &state);
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) {
            c = L'?';
            used = 1;
            state = std::mbstate_t{};
        }
        wide.push_back(c);
        name += used;
    }
    return wide;
}
