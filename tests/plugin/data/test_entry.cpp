// The entry function of the test module: it writes each call's reason into the environment
// variable TEST_ENTRY_CALLS, and refuses process attach while TEST_ENTRY_REFUSE is set.
#include <cstdlib>
#include <string>
#include "loader.h"

namespace {

BOOL WINAPI TestEntry(HINSTANCE, DWORD reason, LPVOID) {
    const char* calls = std::getenv("TEST_ENTRY_CALLS");
    const std::string updated = std::string(calls ? calls : "") + static_cast<char>('0' + reason);
    setenv("TEST_ENTRY_CALLS", updated.c_str(), 1);
    return reason == DLL_PROCESS_ATTACH && std::getenv("TEST_ENTRY_REFUSE") ? FALSE : TRUE;
}

const ModuleEntryPoint entryPoint(TestEntry);

}  // namespace
