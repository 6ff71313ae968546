// LoadStringW / LoadStringA: buffer sizes count characters with the terminator, texts are cut
// and terminated, the result counts what was copied.
#include <gtest/gtest.h>

#include <string>
#include "plugin/fake_module.h"
#include <windows.h>

namespace {

TEST(LoadString, WideFormCutsToTheBuffer) {
    const FakeModuleStrings module({{1, L"Orvalis"}, {2, L""}});
    const struct {
        UINT id;
        int size;
        int result;
        std::wstring text;
    } cases[] = {
        {1, 8, 7, L"Orvalis"},  // exactly fits with its terminator
        {1, 7, 6, L"Orvali"},   // one short: cut, still terminated
        {1, 1, 0, L""},         // room for the terminator only
        {2, 8, 0, L""},         // an empty entry
        {3, 8, 0, L""},         // a missing entry leaves an empty buffer
        {0x10001, 8, 7, L"Orvalis"},  // only the low word of an ID counts
    };
    for (const auto& c : cases) {
        wchar_t buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(LoadStringW(module.Handle(), c.id, buffer, c.size), c.result) << c.id << " / " << c.size;
        EXPECT_EQ(std::wstring(buffer), c.text) << c.id << " / " << c.size;
        EXPECT_EQ(buffer[c.size], L'#') << "wrote past the buffer";
    }
}

// Strings live in blocks of sixteen IDs: an entry of a block that exists has a text, perhaps empty.
TEST(LoadString, WideFormWithoutBufferHandsOutTheTextItself) {
    const FakeModuleStrings module({{1, L"Orvalis"}, {2, L""}, {40, L"forty"}});
    const struct {
        UINT id;
        int result;
        const wchar_t* text;  // null: no pointer handed out
    } cases[] = {
        {1, 7, L"Orvalis"},
        {0x10001, 7, L"Orvalis"},  // the low word
        {2, 0, L""},               // an empty entry
        {15, 0, L""},              // a missing entry of an existing block (0 to 15)
        {47, 0, L""},              // the last of the block 32 to 47
        {16, 0, nullptr},          // a block with no entry at all
        {0x20010, 0, nullptr},
    };
    for (const auto& c : cases) {
        const wchar_t* text = nullptr;
        EXPECT_EQ(LoadStringW(module.Handle(), c.id, reinterpret_cast<LPWSTR>(&text), 0), c.result) << c.id;
        if (!c.text) {
            EXPECT_EQ(text, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(std::wstring(text, c.result), c.text) << c.id;
    }
    EXPECT_EQ(LoadStringW(module.Handle(), 1, nullptr, 8), 0);
}

// The 8-bit form is UTF-8: sizes count bytes and a cut never splits a character.
TEST(LoadString, EightBitFormIsUtf8AndCutsWholeCharacters) {
    const FakeModuleStrings module({{1, L"Caf\u00e9 \u263A"}});
    const struct {
        int size;
        int result;
        std::string text;
    } cases[] = {
        {16, 9, "Caf\xC3\xA9 \xE2\x98\xBA"},
        {9, 6, "Caf\xC3\xA9 "},  // the 3-byte smiley does not fit in 8
        {5, 3, "Caf"},           // nor the 2-byte e-acute in 4
    };
    for (const auto& c : cases) {
        char buffer[17];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(LoadStringA(module.Handle(), 1, buffer, c.size), c.result) << c.size;
        EXPECT_EQ(std::string(buffer), c.text) << c.size;
    }
    char buffer[16];
    EXPECT_EQ(LoadStringA(module.Handle(), 0x30001, buffer, 16), 9) << "only the low word of an ID counts";
}

}  // namespace
