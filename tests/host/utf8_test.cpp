// The stand-in's UTF-8 conversions: the 8-bit code page of the Win32 calls and the host strings'
// way to and from file names, JSON and the terminal. What is no text becomes '?', one for each
// broken sequence, and never takes a neighbouring character with it.
#include <gtest/gtest.h>

#include <string>
#include "host_strings.h"
#include "utf8.h"

namespace {

TEST(Utf8, EncodesEveryScalarValueAndMarksTheRest) {
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, "?"},  // surrogates are no characters of their own
        {0xDFFF, "?"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "?"},
    };
    for (const auto& c : cases) {
        std::string out = "a";
        AppendUtf8(out, c.codePoint);
        EXPECT_EQ(out, "a" + c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
    }
    EXPECT_EQ(WideToUtf8(L"Caf\u00e9 \U0001F600"), "Caf\xC3\xA9 \xF0\x9F\x98\x80");
}

#if HOST_RELEASE >= 2013
TEST(Utf8, HostStringsReadUtf8AndMarkWhatIsNoText) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"Caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x98\x80", L"Caf\u00e9 \u263A \U0001F600"},
        {"a\x80z", L"a?z"},                  // a lone continuation byte
        {"a\xC3z", L"a?z"},                  // a lead byte cut short keeps the letter after it
        {"a\xE2\x98z", L"a?z"},
        {"a\xC0\xAFz", L"a?z"},              // an overlong '/' is no '/'
        {"a\xED\xA0\x80z", L"a?z"},          // an encoded surrogate
        {"a\xF4\x90\x80\x80z", L"a?z"},      // above U+10FFFF
        {"a\xFFz", L"a?z"},
        {"a\xE2\x98", L"a?"},                // cut short at the end
    };
    for (const auto& c : cases) EXPECT_EQ(ToMSTR(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(ToUtf8(ToMSTR(cases[0].bytes)), cases[0].bytes);
}
#endif

}  // namespace
