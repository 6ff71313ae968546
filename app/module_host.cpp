#include "module_host.h"

#include <unistd.h>

#include <array>
#include <climits>
#include "class_directory.h"
#include "host_interface.h"
#include "host_text.h"
#include "loader.h"
#include "value_text.h"

namespace {

using LibDescriptionProc = const MCHAR* (*)();
using LibNumberClassesProc = int (*)();
using LibClassDescProc = ClassDesc* (*)(int);
using LibVersionProc = ULONG (*)();

constexpr std::array<const char*, 4> kEntryPoints = {"LibDescription", "LibNumberClasses", "LibClassDesc",
                                                     "LibVersion"};

// The release number this host expects in the upper word of LibVersion: a module built for another
// release speaks another string width and would be misread.
constexpr ULONG kHostReleaseNumber = (HOST_RELEASE - 1998) * 1000;

template <class Proc>
Proc entryPoint(HMODULE module, const char* name) {
    // Through the generic function type, as one casts a Win32 procedure address to its real type.
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

ModuleHost::~ModuleHost() { unload(); }

void ModuleHost::unload() {
    if (!module) return;
    // Objects made by the module must go before its code does.
    TheHost().ResetScene();
    for (ClassDesc* cd : classes) TheClassDirectory().Remove(cd);
    FreeLibrary(module);
    module = nullptr;
    classes.clear();
    missingClasses.clear();
}

bool ModuleHost::Load(const std::string& modulePath, std::string& error) {
    unload();
    path = modulePath;
    ModuleLoadResult loaded = LoadModule(path, kEntryPoints);
    if (!loaded.module) {
        error = loaded.error;
        return false;
    }
    module = loaded.module;

    version = entryPoint<LibVersionProc>(module, "LibVersion")();
    if ((version >> 16) != kHostReleaseNumber) {
        error = "module " + path + " was built for another host release (LibVersion " + HexText(version) + ")";
        unload();
        return false;
    }
    const MCHAR* text = entryPoint<LibDescriptionProc>(module, "LibDescription")();
    description = text ? text : _M("");

    int count = entryPoint<LibNumberClassesProc>(module, "LibNumberClasses")();
    auto classDesc = entryPoint<LibClassDescProc>(module, "LibClassDesc");
    for (int i = 0; i < count; ++i) {
        ClassDesc* cd = classDesc(i);
        // A hole in the class list costs that class only, as the module's other classes still work.
        if (!cd) {
            missingClasses.push_back(i);
            continue;
        }
        if (!TheClassDirectory().Add(cd)) {
            error = "module " + path + ": class \"" + Utf8(cd->ClassName()) + "\" has the IDs of a class already known";
            unload();
            return false;
        }
        classes.push_back(cd);
    }
    return true;
}

std::string DefaultModulePath() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string program = n > 0 ? std::string(self, n) : std::string();
    std::string dir = program.substr(0, program.find_last_of('/') + 1);
    return dir + "orvalis.so";
}
