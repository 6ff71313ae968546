// Window classes are local to the module that registers them; a second class of the same name
// (in any ASCII case) in one module is refused.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

LRESULT CALLBACK TestWndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Builds distinct made-up module handles from small numbers; they serve only as keys to compare,
// never as loaded modules.
HINSTANCE FakeModule(int n) { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x7000 + n)); }

TEST(WindowClass, RegistrationIsPerModuleAndNamesIgnoreCase) {
    std::wstring name = L"TestListView";
    const WNDCLASSW wc{CS_DBLCLKS, TestWndProc, 0, 8, FakeModule(1), nullptr, nullptr, nullptr, nullptr, name.c_str()};
    const ATOM atom = RegisterClassW(&wc);
    EXPECT_NE(atom, 0);

    WNDCLASSW sameNameOtherCase = wc;
    sameNameOtherCase.lpszClassName = L"testlistVIEW";
    // Same module and a name differing only in case: refused with atom 0.
    EXPECT_EQ(RegisterClassW(&sameNameOtherCase), 0);
    WNDCLASSW otherModule = wc;
    otherModule.hInstance = FakeModule(2);
    // The same name in another module registers, since classes are kept per module.
    EXPECT_NE(RegisterClassW(&otherModule), 0);

    // The class keeps its own copy of the name.
    name.assign(L"Overwritten");
    WNDCLASSEXW info{};
    // Lookup by the name in yet another case finds the class and returns its atom; lpszClassName
    // then points at the class's own copy, untouched by the assign above.
    EXPECT_EQ(GetClassInfoExW(FakeModule(1), L"TESTLISTVIEW", &info), atom);
    EXPECT_EQ(std::wstring(info.lpszClassName), L"TestListView");
    EXPECT_EQ(info.cbSize, sizeof(WNDCLASSEXW));
    EXPECT_EQ(info.style, CS_DBLCLKS);
    EXPECT_EQ(info.lpfnWndProc, &TestWndProc);
    EXPECT_EQ(info.cbWndExtra, 8);
    // An atom cast to a pointer finds the same class as its name does.
    EXPECT_EQ(GetClassInfoExW(FakeModule(1), reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(atom)), &info), atom);
    EXPECT_FALSE(GetClassInfoExW(FakeModule(3), L"TestListView", &info));
}

TEST(WindowClass, ExFormChecksItsSizeAndEveryFormNeedsAName) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TestWndProc;
    wc.hInstance = FakeModule(4);
    wc.lpszClassName = L"TestRamp";
    WNDCLASSEXW wrongSize = wc;
    // Any cbSize other than sizeof(WNDCLASSEXW) is refused, even with every other field valid.
    wrongSize.cbSize = 48;
    EXPECT_EQ(RegisterClassExW(&wrongSize), 0);
    EXPECT_NE(RegisterClassExW(&wc), 0);

    WNDCLASSW unnamed{0, TestWndProc, 0, 0, FakeModule(4), nullptr, nullptr, nullptr, nullptr, nullptr};
    // A null class name is refused in the plain form as well.
    EXPECT_EQ(RegisterClassW(&unnamed), 0);
}

}  // namespace
