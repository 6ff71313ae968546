// The resource converter: a script that uses every form it accepts goes through rc2cpp and the
// compiler into a module, which the stand-in loader loads; bad scripts stop it with file:line.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include "loader.h"
#include "module_resources.h"
#include <windows.h>
#include "test_tools.h"

namespace {

namespace fs = std::filesystem;

// Converts the test script and builds it into a module once for the whole suite, keeping the paths
// and any failure in static members that every test reads. Tests then load that one module, so
// nothing in a test may change the built files.
class ConvertedModule : public ::testing::Test {
protected:
    // A failure here is recorded and reported by every test: gtest would only skip them.
    static void SetUpTestSuite() {
        // ScratchDir deletes and recreates a directory named after this process, so files left by
        // an earlier run cannot reach the module.
        dir = test_tools::ScratchDir("rc2cpp");
        const fs::path source = dir / "test_module.cpp";
        // Run joins standard output and standard error and returns the exit status. On a nonzero
        // status the converter's messages become the setup error, and the compile step is never
        // tried.
        const auto convert = test_tools::Run(test_tools::Rc2Cpp().string() + " " + (test_tools::TestData() / "test_module.rc").string() + " " + source.string());
        if (convert.status != 0) {
            setupError = convert.output;
            return;
        }
        // modulePath stays empty when conversion fails, but SetUp fails each test on setupError
        // before any test can use it.
        modulePath = (dir / "test_module.so").string();
        const std::string build = test_tools::BuildDir().string();
        // The generated source and test_entry.cpp are built into one shared module linked against
        // the host library in the build directory. The rpath lets that library be found when the
        // module is loaded, without setting a library search path.
        const auto compile = test_tools::Run(
            "c++ -std=c++20 -shared -fPIC -fvisibility=hidden -I" ORVALIS_SOURCE_DIR "/host/win32 -I" ORVALIS_SOURCE_DIR
            "/host/win32/standin -o " + modulePath + " " + source.string() +
            " " + (test_tools::TestData() / "test_entry.cpp").string() + " -L" + build + " -Wl,-rpath," + build + " -lhost");
        if (compile.status != 0) setupError = compile.output;
    }
    // Runs once after the last test and deletes the converted source and the module with the
    // directory.
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override {
        // A conversion or compile failure fails every test with its output, rather than a skipped
        // or empty suite.
        ASSERT_TRUE(setupError.empty()) << setupError;
        // Both variables go between the module's entry function and the tests: the tests read
        // TEST_ENTRY_CALLS as the record of calls and set TEST_ENTRY_REFUSE to make attach fail.
        // Clearing both gives each test an empty record and an entry that accepts.
        unsetenv("TEST_ENTRY_CALLS");
        unsetenv("TEST_ENTRY_REFUSE");
    }

    static std::string EntryCalls() {
        const char* calls = std::getenv("TEST_ENTRY_CALLS");
        // An unset variable reads as an empty string, so a test can compare before the entry has
        // run.
        return calls ? calls : "";
    }

    static inline fs::path dir;
    static inline std::string modulePath;
    static inline std::string setupError;
};

// The tests expect "1" in the record after attach, and then "10" once detach has added its "0" at
// FreeLibrary.
TEST_F(ConvertedModule, LoaderRunsTheModulesEntryFunction) {
    const ModuleLoadResult loaded = LoadModule(modulePath);
    ASSERT_NE(loaded.module, nullptr) << loaded.error;
    EXPECT_EQ(EntryCalls(), "1");
    ASSERT_TRUE(FreeLibrary(loaded.module));
    EXPECT_EQ(EntryCalls(), "10");

    // A refused attach is followed by detach, and the load fails.
    setenv("TEST_ENTRY_REFUSE", "1", 1);
    // The record is cleared again so the refused load is judged on its own calls.
    unsetenv("TEST_ENTRY_CALLS");
    const ModuleLoadResult refused = LoadModule(modulePath);
    EXPECT_EQ(refused.module, nullptr);
    EXPECT_NE(refused.error.find("DllMain refused process attach"), std::string::npos) << refused.error;
    // "10" again: after attach refuses, detach still runs once before LoadModule returns a null
    // module and the error.
    EXPECT_EQ(EntryCalls(), "10");
}

// LoadStringW with a buffer size of 0 stores a read-only pointer to the resource text itself and
// returns its length. That text need not end in a null, so the test builds each string from the
// pointer and the length.
TEST_F(ConvertedModule, StringTableKeepsTextsEscapesAndIds) {
    const HMODULE module = LoadLibraryA(modulePath.c_str());
    ASSERT_NE(module, nullptr);
    const struct {
        UINT id;
        std::wstring text;
    } cases[] = {
        {201, L"Plain"},  // an ID computed from a macro that an #if chose
        {2, L"Tab\tQuote\"Doubled\"Back\\Hex\u263AOctA"},
        {3, L"Caf\u00e9 \u263A"},  // UTF-8 source text
        {4, L""},
        {7, L"Wide prefix"},
    };
    for (const auto& c : cases) {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(module, c.id, reinterpret_cast<LPWSTR>(&text), 0);
        // A missing ID leaves text null and length 0, which compares as an empty string. The empty
        // entry 4 is therefore told apart from an absent one only by FindStringResource-style
        // checks, not here.
        EXPECT_EQ(std::wstring(text ? text : L"", length), c.text) << c.id;
    }
    // ID 1 must be absent because its define sits inside #ifdef APSTUDIO_INVOKED, which the
    // converter must skip.
    EXPECT_EQ(FindStringResource(module, 1), nullptr) << "a define inside #ifdef APSTUDIO_INVOKED";
    EXPECT_TRUE(FreeLibrary(module));
    // The handle is stale after FreeLibrary. A lookup through it must find nothing rather than
    // text that is no longer registered.
    EXPECT_EQ(FindStringResource(module, 2), nullptr) << "resources are withdrawn at unload";
}

TEST_F(ConvertedModule, DialogTemplatesKeepTheirStatements) {
    const HMODULE module = LoadLibraryA(modulePath.c_str());
    ASSERT_NE(module, nullptr);
    // Both lookups must find nothing: one by the number 125 through MAKEINTRESOURCEW, one by a
    // name string.
    EXPECT_EQ(FindDialogResource(module, MAKEINTRESOURCEW(125)), nullptr);
    EXPECT_EQ(FindDialogResource(module, L"IDD_CLASSIC"), nullptr);

    const DialogResource* classic = FindDialogResource(module, MAKEINTRESOURCEW(124));
    ASSERT_NE(classic, nullptr);
    EXPECT_FALSE(classic->extended);
    EXPECT_EQ(classic->style, 0x50000040u) << "STYLE, and DS_SETFONT for FONT";
    EXPECT_EQ(std::wstring(classic->faceName), L"MS Shell Dlg");
    EXPECT_EQ(classic->pointSize, 8);
    EXPECT_EQ(classic->cx, 108);
    EXPECT_EQ(classic->cy, 32);
    ASSERT_EQ(classic->items.size(), 2u);
    const DialogItemResource& label = classic->items[0];
    EXPECT_EQ(std::wstring(label.windowClass), L"STATIC");
    EXPECT_EQ(std::wstring(label.text), L"LandObject:");
    // Compare the DIALOGEX static below, which reads 0xFFFFFFFF: a DIALOG template keeps only 16
    // bits of an item ID.
    EXPECT_EQ(label.id, 0xFFFFu) << "16-bit IDs in a DIALOG template";
    EXPECT_EQ(label.style, 0x50020000u) << "WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT";
    const DialogItemResource& button = classic->items[1];
    EXPECT_EQ(std::wstring(button.windowClass), L"CustButton");
    EXPECT_EQ(button.id, 1016u);
    EXPECT_EQ(button.style, 0x50010000u);
    // Position and size are compared as one array, so a failure prints all four values together.
    EXPECT_EQ((std::array{button.x, button.y, button.cx, button.cy}), (std::array<short, 4>{5, 15, 98, 11}));

    const DialogResource* extended = FindDialogResource(module, MAKEINTRESOURCEW(101));
    ASSERT_NE(extended, nullptr);
    EXPECT_TRUE(extended->extended);
    EXPECT_EQ(extended->style, 0x40C00040u) << "WS_CHILD, WS_CAPTION for CAPTION, DS_SETFONT";
    EXPECT_EQ(extended->exStyle, 0x10u);
    EXPECT_EQ(std::wstring(extended->caption), L"Caption");
    // The font's point size, weight, italic flag and charset are read together and expected as 9,
    // 700, 1 and 0.
    EXPECT_EQ((std::array<int, 4>{extended->pointSize, extended->weight, extended->italic, extended->charset}),
              (std::array<int, 4>{9, 700, 1, 0}));
    EXPECT_EQ((std::array{extended->x, extended->y}), (std::array<short, 2>{1, 2}));
    // Expected items of the DIALOGEX in template order. Only x is checked among the coordinates;
    // the negative x of -3 shows signed coordinates survive.
    const struct {
        const wchar_t* windowClass;
        const wchar_t* text;
        DWORD id, style, exStyle;
        short x;
    } items[] = {
        {L"STATIC", L"C-mult:", 0xFFFFFFFF, 0x50020002, 0, 77},  // 32-bit IDs in a DIALOGEX template
        {L"BUTTON", L"Open edges", 1017, 0x50000003, 0, 16},     // NOT clears the default WS_TABSTOP
        {L"EDIT", L"", 1018, 0x50812000, 0x200, -3},             // WS_BORDER | WS_TABSTOP | ES_NUMBER
        {L"COMBOBOX", L"", 1019, 0x50210003, 0, 7},              // CBS_SIMPLE | CBS_DROPDOWNLIST
        {L"BUTTON", L"", 1020, 0x50000003, 0x4, 1},              // CONTROL with a class keyword
    };
    // The count is asserted first, so items[i] and extended->items[i] are both in range in the
    // loop.
    ASSERT_EQ(extended->items.size(), std::size(items));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const DialogItemResource& got = extended->items[i];
        EXPECT_EQ(std::wstring(got.windowClass), items[i].windowClass) << i;
        EXPECT_EQ(std::wstring(got.text), items[i].text) << i;
        EXPECT_EQ(got.id, items[i].id) << i;
        EXPECT_EQ(got.style, items[i].style) << i;
        EXPECT_EQ(got.exStyle, items[i].exStyle) << i;
        EXPECT_EQ(got.x, items[i].x) << i;
    }
    EXPECT_TRUE(FreeLibrary(module));
}

// Each bad script must make rc2cpp exit with status 1 and print "script:line: error: " followed by
// the message, and it must leave no output file.
TEST(Rc2Cpp, RefusesBadScriptsWithFileAndLine) {
    const fs::path dir = test_tools::ScratchDir("rc2cpp_bad");
    const struct {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", 3, "unterminated string"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", 4, "string ID 1 is used twice"},
        {"STRINGTABLE\nBEGIN\n 70000 \"a\"\nEND\n", 3, "string ID 70000 is outside 0 to 65535"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n", 3, "STRINGTABLE without END"},
        {"STRINGTABLE\nBEGIN\n 1 \"bad \\q\"\nEND\n", 3, "unknown escape \\q"},
        {"STRINGTABLE\nBEGIN\n 1 \"\xff\"\nEND\n", 3, "not valid UTF-8"},
        {"IDR_MENU1 MENU\n", 1, "unknown statement or undefined name 'IDR_MENU1'"},
        {"#define IDR_MENU1 5\n\nIDR_MENU1 MENU\n", 3, "expected DIALOG or DIALOGEX after the resource ID, found 'MENU'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"x\", 1, 0, 0, 10\nEND\n", 4, "expected ','"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"x\", IDC_NONE, 0, 0, 9, 9\nEND\n", 3, "'IDC_NONE' is not defined"},
        {"1 DIALOG 0, 0, 10, 40000\nBEGIN\nEND\n", 1, "coordinate"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n SLIDER 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"x\", 1, 5, 0, 0, 0, 1, 1\nEND\n", 3, "expected a window class"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n1 DIALOGEX 0, 0, 5, 5\nBEGIN\nEND\n", 4, "dialog 1 is defined twice"},
        {"#include \"missing.h\"\n", 1, "cannot find include file missing.h"},
        {"#if 1\n", 1, "#if without #endif"},
        {"#define F(x) x\nSTRINGTABLE\nBEGIN\n F(1) \"a\"\nEND\n", 4, "macro 'F' takes arguments"},
        {"\n#error stop here\n", 2, "#error stop here"},
    };
    // Every case reuses the same script and output paths. A case that left bad.cpp behind would
    // also fail the exists check of all later cases.
    const fs::path script = dir / "bad.rc", output = dir / "bad.cpp";
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of the statement, so the script is flushed
        // and closed before rc2cpp reads it. The trunc mode drops the previous case's longer text.
        std::ofstream(script, std::ios::trunc) << c.script;
        const auto result = test_tools::Run(test_tools::Rc2Cpp().string() + " " + script.string() + " " + output.string());
        EXPECT_EQ(result.status, 1) << c.script;
        const std::string expected = script.string() + ":" + std::to_string(c.line) + ": error: ";
        EXPECT_NE(result.output.find(expected), std::string::npos) << c.script << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.script << "\n" << result.output;
        // A refused script must not leave a partial source file for a build to pick up.
        EXPECT_FALSE(fs::exists(output)) << c.script;
    }
    fs::remove_all(dir);
}

}  // namespace
