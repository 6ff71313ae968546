// The library's string loader and string table, inside the test program: the program links the
// library's code, so its own copy of the table is registered under the program's handle.
#include <gtest/gtest.h>

#include <string>
#include "loader.h"
#include "fake_module.h"
#include "plugin/module_state.h"
#include "plugin/res_string.h"

namespace {

// Each test sets the module instance to the program's handle, to null or to a fake module. The
// fixture puts back the saved handle, so no setting leaks into the next test.
class ResString : public ::testing::Test {
protected:
    void SetUp() override { saved = GetModuleInstance(); }
    void TearDown() override { SetModuleInstance(saved); }

    HINSTANCE saved = nullptr;
};

// Walks IDs 0 to 300 with one index into the table, which must stay sorted by ID. Each ID that
// matches table[next] must load that text, and every other ID must give null. For example, IDs 11
// to 199 fall between 10 and 200 and must all be null.
TEST_F(ResString, StringTableHoldsExactlyTheLibrarysTexts) {
    SetModuleInstance(GetModuleHandleW(nullptr));
    struct Entry {
        int id;
        const MCHAR* text;
    };
    const Entry table[] = {
        {1, _M("Orvalis")},          {2, _M("Standard Primitives")}, {3, _M("Orvalis")},
        {4, _M("Parameters")},       {5, _M("Param")},               {6, _M("Splines")},
        {7, _M("Platforms")},        {8, _M("Insert")},              {9, _M("UVWMap")},
        {10, _M("VendaroBorder")},   {200, _M("Output")},            {201, _M("Coordinates")},
        {202, _M("About")},          {203, _M("Distance")},          {204, _M("Angle")},
        {205, _M("Selected only")},  {206, _M("Smooth group")},      {207, _M("Smooth type")},
        {208, _M("Material ID")},    {209, _M("Material ID EQ")},    {210, _M("Complanar faces")},
        {211, _M("Conditions")},     {212, _M("Open edges")},        {213, _M("Linear")},
        {214, _M("Exponential")},    {215, _M("Gamma")},             {216, _M("Solid")},
        {217, _M("NO")},             {218, _M("Simple")},            {219, _M("Transparent")},
        {222, _M("Marker color")},   {225, _M("Marker map")},        {226, _M("C_mult")},
        {228, _M("Material ID Range")}, {230, _M("Material ID1")},   {231, _M("Material ID2")},
    };
    std::size_t next = 0;
    for (int id = 0; id <= 300; ++id) {
        const MCHAR* text = LoadResString(id);
        if (next < std::size(table) && table[next].id == id) {
            ASSERT_NE(text, nullptr) << id;
            // next advances only on a match, so a missing text stops the walk from reaching later
            // entries and every following table ID is reported.
            EXPECT_EQ(MSTR(text), table[next++].text) << id;
        } else {
            EXPECT_EQ(text, nullptr) << "no entry " << id << " was expected";
        }
    }
}

TEST_F(ResString, OneBufferHoldsTheLatestText) {
    SetModuleInstance(GetModuleHandleW(nullptr));
    // LoadResString returns its one shared buffer. The second call overwrites the first text in
    // place, so the earlier pointer now reads "Parameters".
    MCHAR* first = LoadResString(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MSTR(first), _M("Orvalis"));
    MCHAR* second = LoadResString(4);
    EXPECT_EQ(second, first);
    EXPECT_EQ(MSTR(first), _M("Parameters"));
    // ID 11 has no entry and yields null even after earlier calls filled the buffer.
    EXPECT_EQ(LoadResString(11), nullptr);
}

TEST_F(ResString, NullBeforeTheModuleHandleIsKnown) {
    // With no module instance there is nowhere to look, and every ID yields null.
    SetModuleInstance(nullptr);
    EXPECT_EQ(LoadResString(1), nullptr);
}

// Texts of a fake module: the bound of the buffer and empty entries.
TEST_F(ResString, LongTextsAreCutToTheBuffer) {
    // The lengths sit around the buffer's bound of 255 characters: 255 fits whole, 256 loses its
    // last character, and 300 (255 'c' then 45 'd') keeps only the 255 'c'.
    const FakeModuleStrings fake({{1, L""},
                                  {2, std::wstring(255, L'a')},
                                  {3, std::wstring(256, L'b')},
                                  {4, std::wstring(255, L'c') + std::wstring(45, L'd')}});
    SetModuleInstance(fake.Handle());

    // An empty entry gives null, not an empty string, just like a missing ID.
    EXPECT_EQ(LoadResString(1), nullptr) << "an empty entry";
    const struct {
        int id;
        MSTR expected;
    } cases[] = {{2, MSTR(255, 'a')}, {3, MSTR(255, 'b')}, {4, MSTR(255, 'c')}};
    for (const auto& c : cases) {
        const MCHAR* text = LoadResString(c.id);
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(MSTR(text), c.expected) << c.id;
    }
}

}  // namespace
