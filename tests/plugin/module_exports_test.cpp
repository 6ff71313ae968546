// The module as the host sees it: its dynamic symbol table, and what loading it through the
// stand-in loader runs and answers.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include "class_desc.h"
#include "loader.h"
#include "module_resources.h"
#include "test_tools.h"

namespace {

// The four entry points the host looks up, in the order the export list must keep them.
constexpr std::array<const char*, 4> entryPoints = {"LibDescription", "LibNumberClasses", "LibClassDesc", "LibVersion"};

std::string Demangled(const std::string& name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free releases it.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    // Names that are not mangled, such as the plain entry points, fail with a nonzero status and
    // are kept as they are.
    return status == 0 ? text.get() : name;
}

TEST(ModuleExports, DynamicSymbolTableHoldsTheEntryPointsAndTheLockClassesOnly) {
    // nm prints each defined dynamic symbol as address, type and name, read below three words at a
    // time.
    const auto nm = test_tools::Run("nm -D --defined-only '" ORVALIS_MODULE_PATH "'");
    ASSERT_EQ(nm.status, 0) << nm.output;
    std::set<std::string> exported;
    std::istringstream lines(nm.output);
    for (std::string address, type, name; lines >> address >> type >> name;) exported.insert(Demangled(name));

    // An exact set comparison: each expected name must be exported, and any extra export fails the
    // test too.
    std::set<std::string> expected(entryPoints.begin(), entryPoints.end());
    // Each of these four classes exports constructor, destructor, vtable, typeinfo and typeinfo
    // name; only two also export lock, unlock and trylock, so with the entry points 30 names are
    // expected.
    for (const char* lockClass : {"CSuperMutex", "CGenericMutex", "CMutex", "CCriticalSection"}) {
        const std::string c = std::string("OsMng::") + lockClass;
        expected.insert({c + "::" + lockClass + "()", c + "::~" + lockClass + "()", "vtable for " + c,
                         "typeinfo for " + c, "typeinfo name for " + c});
    }
    for (const char* lockClass : {"CMutex", "CCriticalSection"}) {
        for (const char* method : {"lock()", "unlock()", "trylock()"})
            expected.insert(std::string("OsMng::") + lockClass + "::" + method);
    }
    EXPECT_EQ(exported, expected);
}

// ELF has no ordinals: the order of the export list stands for them.
TEST(ModuleExports, ExportListKeepsTheEntryPointsInOrdinalOrder) {
    std::ifstream in(std::string(ORVALIS_SOURCE_DIR) + "/plugin/orvalis.exports");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t previous = 0;
    for (const char* name : entryPoints) {
        // The semicolon after the name keeps it from matching inside a longer name.
        const std::size_t at = text.find(std::string(name) + ";");
        ASSERT_NE(at, std::string::npos) << name;
        // Each name must be found after the one before it.
        EXPECT_GT(at, previous) << name << " is out of order";
        previous = at;
    }
}

// Picks the version value listed for HOST_RELEASE; a release missing from the table gives 0.
ULONG ExpectedLibVersion() {
    struct Release {
        int year;
        ULONG version;
    };
    constexpr Release releases[] = {{2009, 0x2AF81900}, {2010, 0x2EE02100}, {2011, 0x32C82300},
                                    {2012, 0x36B02600}, {2013, 0x3A982800}};
    for (const Release& r : releases)
        if (r.year == HOST_RELEASE) return r.version;
    return 0;
}

class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadModule refuses a module lacking any of the listed entry points and says why in
        // error.
        const ModuleLoadResult loaded = LoadModule(ORVALIS_MODULE_PATH, entryPoints);
        // An ASSERT in SetUp skips the test body; module then stays null and TearDown frees
        // nothing.
        ASSERT_NE(loaded.module, nullptr) << loaded.error;
        module = loaded.module;
    }
    void TearDown() override {
        if (module) {
            // Each test's load is freed, so the load count returns to what it was before.
            EXPECT_TRUE(FreeLibrary(module));
        }
    }
    template <typename Proc>
    Proc Entry(const char* name) {
        // Casts the looked-up address to the caller's function type; a wrong Proc is not caught
        // here.
        return reinterpret_cast<Proc>(GetProcAddress(module, name));
    }

    HMODULE module = nullptr;
};

TEST_F(LoadedModule, EntryPointsAnswerAfterProcessAttach) {
    // DllMain ran with process attach: it turned off thread notifications and keeps the handle,
    // which the description needs to reach the string table.
    EXPECT_TRUE(ThreadLibraryCallsDisabled(module));
    const MCHAR* description = Entry<const MCHAR* (*)()>("LibDescription")();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(MSTR(description), _M("Orvalis"));
    EXPECT_EQ(Entry<int (*)()>("LibNumberClasses")(), 3);
    // Compared with the table above, so the module must be built for the same host release as the
    // test.
    EXPECT_EQ(Entry<ULONG (*)()>("LibVersion")(), ExpectedLibVersion());
    // The terrain's list windows are classes of the module, plain but for their procedure.
    for (const wchar_t* name :
         {L"SplinesListBoxView", L"PlatformListBoxView", L"InsertListBoxView", L"UVWMapListBoxView"}) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        ASSERT_NE(GetClassInfoExW(module, name, &wc), 0) << testing::PrintToString(std::wstring(name));
        // Every field but the procedure is zero or null for these classes.
        EXPECT_EQ(wc.style, 0u);
        EXPECT_NE(wc.lpfnWndProc, nullptr);
        EXPECT_EQ(wc.cbWndExtra, 0);
        EXPECT_EQ(wc.hCursor, nullptr);
        EXPECT_EQ(wc.hbrBackground, nullptr);
    }
}

TEST_F(LoadedModule, ClassListAnswersTheSameDescriptorsAndNullOutsideIt) {
    auto classDesc = Entry<ClassDesc* (*)(int)>("LibClassDesc");
    ASSERT_NE(classDesc, nullptr);
    // Each index answers the same descriptor object on every call, not a fresh one.
    for (int i : {0, 1, 2}) EXPECT_EQ(classDesc(i), classDesc(i)) << i;
    ClassDesc* terrain = classDesc(1);
    ASSERT_NE(terrain, nullptr);
    // The descriptor reports the handle of the module that was loaded.
    EXPECT_EQ(terrain->HInstance(), module);
    // Indices past the three classes, or below zero, give null.
    for (int i : {3, -1}) EXPECT_EQ(classDesc(i), nullptr) << i;
}

// Entry 0 is the drape modifier, listed under the terrain's name as a world-space modifier, and its
// rollout's template is in the module it names.
TEST_F(LoadedModule, DrapeModifierIsEntryZeroWithItsRolloutTemplate) {
    ClassDesc* drape = Entry<ClassDesc* (*)(int)>("LibClassDesc")(0);
    ASSERT_NE(drape, nullptr);
    EXPECT_EQ(MSTR(drape->ClassName()), _M("Vendaro"));
    EXPECT_EQ(MSTR(drape->InternalName()), _M("Vendaro"));
    EXPECT_EQ(MSTR(drape->Category()), _M(""));
    EXPECT_EQ(drape->SuperClassID(), 0x820u);
    EXPECT_EQ(drape->ClassID(), Class_ID(0x14292e5e, 0x16395a25));
    EXPECT_EQ(drape->HInstance(), module);
    // The rollout's template is looked up by its numeric ID among the resources of the module the
    // descriptor reported.
    const DialogResource* param = FindDialogResource(module, MAKEINTRESOURCEW(124));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ((std::array<int, 2>{param->cx, param->cy}), (std::array<int, 2>{108, 32}));
    ASSERT_EQ(param->items.size(), 2u);
    EXPECT_EQ(std::wstring(param->items[0].text), L"LandObject:");
    EXPECT_EQ(std::wstring(param->items[1].windowClass), L"CustButton");
    // The second item is the button control with ID 1016, its rectangle given as x, y, width and
    // height.
    EXPECT_EQ(param->items[1].id, 1016u);
    EXPECT_EQ((std::array<int, 4>{param->items[1].x, param->items[1].y, param->items[1].cx, param->items[1].cy}),
              (std::array<int, 4>{5, 15, 98, 11}));
}

TEST(ModuleLoader, ReportsWhatStopsALoad) {
    // An empty name is refused rather than taken as the running program.
    EXPECT_EQ(LoadLibraryA(""), nullptr) << "an empty name is not the program";
    const ModuleLoadResult missingFile = LoadModule("/nonexistent/orvalis.so", entryPoints);
    EXPECT_EQ(missingFile.module, nullptr);
    // The error names the path that could not be opened.
    EXPECT_NE(missingFile.error.find("cannot open module /nonexistent/orvalis.so"), std::string::npos) << missingFile.error;

    // Symbols of the module's dependencies and hidden ones are no exports of the module.
    constexpr std::array<const char*, 4> required = {"LibVersion", "DllMain", "LoadStringW", "LibInitialize"};
    const ModuleLoadResult missingExports = LoadModule(ORVALIS_MODULE_PATH, required);
    EXPECT_EQ(missingExports.module, nullptr);
    // The error lists only the missing names, in the order they were asked for; LibVersion is
    // exported and so does not appear.
    EXPECT_NE(missingExports.error.find("does not export DllMain, LoadStringW, LibInitialize"), std::string::npos)
        << missingExports.error;
}

TEST(ModuleLoader, LoadsAreCountedAndTheLastFreeUnloads) {
    const HMODULE first = LoadLibraryA(ORVALIS_MODULE_PATH);
    ASSERT_NE(first, nullptr);
    // Adjacent literals join, so L"" turns the path into a wide string for the W form; the same
    // path gives the same handle and a second load.
    EXPECT_EQ(LoadLibraryW(L"" ORVALIS_MODULE_PATH), first);
    EXPECT_EQ(GetModuleHandleA(ORVALIS_MODULE_PATH), first);
    // Two loads are held, so the first free leaves the module loaded.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(first, "LibVersion"), nullptr) << "one load is still held";
    // GetProcAddress answers only the module's own exports, not symbols it takes from its
    // dependencies.
    EXPECT_EQ(GetProcAddress(first, "LoadStringW"), nullptr) << "a dependency's symbol";
    EXPECT_TRUE(FreeLibrary(first));
    // The second free drops the last load and unloads, so nothing is found through the old handle.
    EXPECT_EQ(GetProcAddress(first, "LibVersion"), nullptr);
    // The module's static objects are destroyed at unload only if it really leaves the process;
    // a symbol with unique binding (readelf -s shows UNIQUE) would keep it mapped.
    EXPECT_EQ(GetModuleHandleA(ORVALIS_MODULE_PATH), nullptr) << "the module is still mapped";
    // The flag set at process attach does not outlive the unload.
    EXPECT_FALSE(ThreadLibraryCallsDisabled(first));
    // A handle that is no longer loaded cannot be freed again.
    EXPECT_FALSE(FreeLibrary(first));
}

}  // namespace
