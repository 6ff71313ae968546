#include "host_strings.h"

#include "utf8.h"

#if HOST_RELEASE >= 2013
namespace {

std::wstring utf8ToWide(const std::string& s) {
    std::wstring out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(L'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(static_cast<wchar_t>(cp));
        i += extra + 1;
    }
    return out;
}

}  // namespace

MSTR ToMSTR(const std::string& utf8) { return utf8ToWide(utf8); }
MSTR ToMSTR(const std::wstring& wide) { return wide; }
std::string ToUtf8(const MSTR& s) { return WideToUtf8(s); }
#else
// Before 2013 host strings are 8-bit; the stand-in keeps them as UTF-8 bytes.
MSTR ToMSTR(const std::string& utf8) { return utf8; }
MSTR ToMSTR(const std::wstring& wide) { return WideToUtf8(wide); }
std::string ToUtf8(const MSTR& s) { return s; }
#endif
