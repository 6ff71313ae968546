// Row texts of the list windows: a name too long for the text buffer is cut, never the values
// after it, and the text always ends inside the buffer.
#include <gtest/gtest.h>

#include <string>
#include "terrain/list_row_text.h"

namespace {

TEST(ListRowText, LongNamesAreCutSoTheValuesShowWhole) {
    const wchar_t* format = L"%.*ls | mc: %d | o:%.2f";
    const std::wstring values = L" | mc: 7 | o:1.50";
    const struct {
        const char* what;
        size_t nameLength;
        size_t shownName;
    } cases[] = {
        {"short name", 5, 5},
        {"fills the buffer exactly", 255 - values.size(), 255 - values.size()},
        {"one character too long", 256 - values.size(), 255 - values.size()},
        {"far too long", 1000, 255 - values.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wchar_t text[kRowTextSize];
        std::fill(std::begin(text), std::end(text), L'#');
        FormatRowText(text, format, std::wstring(c.nameLength, L'n'), 7, 1.5f);
        EXPECT_EQ(std::wstring(text), std::wstring(c.shownName, L'n') + values);
    }
}

TEST(ListRowText, EightBitNamesWidenCharacterByCharacter) {
    EXPECT_EQ(WideName("contour 1"), L"contour 1");
    EXPECT_EQ(WideName(L"contour 2"), L"contour 2");
}

}  // namespace
