// The system's cursors: one handle each, none for other names.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Loading the same system cursor twice must give the same handle; another cursor name gets another
// handle, while a numeric ID with no cursor behind it or a non-null module handle gets null.
TEST(Cursors, SystemCursorsHaveTheirOwnHandlesAndSetCursorKeepsTheChoice) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorW(nullptr, IDC_SIZENS), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32517)), nullptr);
    EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(0x7000), IDC_ARROW), nullptr) << "modules have no cursors";
    // SetCursor returns the cursor it replaces, so swapping back restores the first choice and
    // GetCursor reports it.
    const HCURSOR before = SetCursor(arrow);
    EXPECT_EQ(SetCursor(before), arrow);
    EXPECT_EQ(GetCursor(), before);
}

}  // namespace
