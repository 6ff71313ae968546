#include "win_strings.h"

#include <algorithm>
#include "module_resources.h"
#include "utf8.h"

// Resource IDs are 16-bit: the high word of an ID plays no part, as on Windows.
int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax < 0) return 0;
    const ResourceString* entry = FindStringResource(hInstance, LOWORD(uID));
    if (cchBufferMax == 0) {
        // Every entry of a block that exists has a text, an empty one where the script gave none.
        if (!entry && !HasStringBlock(hInstance, LOWORD(uID))) return 0;
        *reinterpret_cast<const wchar_t**>(lpBuffer) = entry ? entry->text : L"";
        return entry ? static_cast<int>(entry->length) : 0;
    }
    const UINT count = entry ? std::min(entry->length, static_cast<UINT>(cchBufferMax - 1)) : 0;
    std::copy_n(entry ? entry->text : L"", count, lpBuffer);
    lpBuffer[count] = 0;
    return static_cast<int>(count);
}

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    const ResourceString* entry = FindStringResource(hInstance, LOWORD(uID));
    const auto room = static_cast<std::size_t>(cchBufferMax - 1);
    std::string text;
    for (UINT i = 0; entry && i < entry->length; ++i) {
        const std::size_t before = text.size();
        AppendUtf8(text, static_cast<char32_t>(entry->text[i]));
        if (text.size() > room) {
            text.resize(before);
            break;
        }
    }
    std::copy(text.begin(), text.end(), lpBuffer);
    lpBuffer[text.size()] = 0;
    return static_cast<int>(text.size());
}
