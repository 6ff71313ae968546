#include "host_strings.h"

#include <iterator>
#include <utf8cpp/utf8.h>
#include "utf8.h"

namespace {

// Each broken sequence becomes one '?' first, so the decoding after it never meets one. Wide
// strings here hold one code point per character, as wchar_t does on the machines we run on.
std::wstring utf8ToWide(const std::string& s) {
    std::string text;
    utf8::replace_invalid(s.begin(), s.end(), std::back_inserter(text), '?');
    std::wstring out;
    utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace

#if HOST_RELEASE >= 2013
MSTR ToMSTR(const std::string& utf8) { return utf8ToWide(utf8); }
MSTR ToMSTR(const std::wstring& wide) { return wide; }
std::string ToUtf8(const MSTR& s) { return WideToUtf8(s); }
std::wstring ToWide(const MSTR& s) { return s; }
#else
// Before 2013 host strings are 8-bit; the stand-in keeps them as UTF-8 bytes.
MSTR ToMSTR(const std::string& utf8) { return utf8; }
MSTR ToMSTR(const std::wstring& wide) { return WideToUtf8(wide); }
std::string ToUtf8(const MSTR& s) { return s; }
std::wstring ToWide(const MSTR& s) { return utf8ToWide(s); }
#endif

MSTR LoadResourceMSTR(HINSTANCE module, UINT id) {
    wchar_t buffer[256];
    const int n = LoadStringW(module, id, buffer, 256);
    return ToMSTR(std::wstring(buffer, n > 0 ? n : 0));
}
