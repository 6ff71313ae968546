#include "module.h"
#include "../standin/loader.h"

#include <dlfcn.h>
#include <link.h>

#include <map>
#include <mutex>
#include "module_resources.h"
#include "utf8.h"

namespace {

// What the loader knows of one module, by handle.
struct ModuleRecord {
    void* dl = nullptr;           // the dlopen handle while the loader holds the module
    int loads = 0;                // LoadLibrary calls not yet matched by FreeLibrary
    DllEntryProc entry = nullptr; // named by the module's ModuleEntryPoint while it is mapped
    bool threadCallsDisabled = false;
};

// The loader lock. Re-entrant: dlopen runs the module's constructors and the loader calls DllMain
// while holding it, and both call back into the loader.
std::recursive_mutex& LoaderLock() {
    static auto& lock = *new std::recursive_mutex;
    return lock;
}

std::map<HMODULE, ModuleRecord>& Modules() {
    static auto& modules = *new std::map<HMODULE, ModuleRecord>;
    return modules;
}

void DropIfUnused(HMODULE module) {
    auto it = Modules().find(module);
    if (it == Modules().end()) return;
    const ModuleRecord& r = it->second;
    if (r.loads == 0 && !r.entry && !r.threadCallsDisabled) Modules().erase(it);
}

// The handle of the object behind a dlopen handle: the load address of its dynamic section's object.
HMODULE HandleOfDl(void* dl) {
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    return ModuleHandleOf(map->l_ld);
}

// The symbol's address when the module itself defines it; dlsym also searches its dependencies.
void* ExportOf(void* dl, HMODULE module, const char* name) {
    void* address = dlsym(dl, name);
    return address && ModuleHandleOf(address) == module ? address : nullptr;
}

// Ends the loader's hold on a module whose last load is gone. The record may be dropped, and
// dlclose runs the module's destructors, which withdraw its entry point and resources.
void CloseModule(HMODULE module, ModuleRecord& record) {
    void* dl = record.dl;
    record.dl = nullptr;
    record.loads = 0;
    record.threadCallsDisabled = false;
    DropIfUnused(module);
    dlclose(dl);
}

std::string Narrow(LPCWSTR text) { return text ? WideToUtf8(text) : std::string(); }

}  // namespace

HMODULE ModuleHandleOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fbase) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

ModuleLoadResult LoadModule(const std::string& path, std::span<const char* const> requiredExports) {
    // dlopen of an empty name would hand back the program itself.
    if (path.empty()) return {nullptr, "no module file name given"};
    std::lock_guard lock(LoaderLock());
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) return {nullptr, "cannot open module " + path + ": " + dlerror()};
    const HMODULE module = HandleOfDl(dl);
    if (!module) {
        dlclose(dl);
        return {nullptr, "cannot find where module " + path + " was loaded"};
    }

    std::string missing;
    for (const char* name : requiredExports) {
        if (ExportOf(dl, module, name)) continue;
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    if (!missing.empty()) {
        dlclose(dl);
        return {nullptr, "module " + path + " does not export " + missing};
    }

    ModuleRecord& record = Modules()[module];
    record.dl = dl;
    if (++record.loads > 1 || !record.entry) return {module, {}};
    // Dynamic loads pass no reserved pointer, as LoadLibrary does.
    if (record.entry(module, DLL_PROCESS_ATTACH, nullptr)) return {module, {}};
    record.entry(module, DLL_PROCESS_DETACH, nullptr);
    CloseModule(module, record);
    return {nullptr, "module " + path + ": DllMain refused process attach"};
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
    return lpLibFileName ? LoadModule(lpLibFileName).module : nullptr;
}

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) { return LoadModule(Narrow(lpLibFileName)).module; }

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
    std::lock_guard lock(LoaderLock());
    auto it = Modules().find(hLibModule);
    if (it == Modules().end() || it->second.loads == 0) return FALSE;
    ModuleRecord& record = it->second;
    if (--record.loads > 0) {
        dlclose(record.dl);
        return TRUE;
    }
    if (record.entry) record.entry(hLibModule, DLL_PROCESS_DETACH, nullptr);
    CloseModule(hLibModule, record);
    return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    // ELF has no export ordinals: a name in the low word finds nothing.
    if (IS_INTRESOURCE(lpProcName)) return nullptr;
    std::lock_guard lock(LoaderLock());
    auto it = Modules().find(hModule);
    if (it == Modules().end() || it->second.loads == 0) return nullptr;
    return reinterpret_cast<FARPROC>(ExportOf(it->second.dl, hModule, lpProcName));
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    // dlopen of a null name is the program; RTLD_NOLOAD finds only what is mapped already.
    void* dl = dlopen(lpModuleName, RTLD_LAZY | RTLD_NOLOAD);
    if (!dl) return nullptr;
    const HMODULE module = HandleOfDl(dl);
    dlclose(dl);
    return module;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
    if (!lpModuleName) return GetModuleHandleA(nullptr);
    return GetModuleHandleA(Narrow(lpModuleName).c_str());
}

BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule) {
    if (!hLibModule || ModuleHandleOf(hLibModule) != hLibModule) return FALSE;
    std::lock_guard lock(LoaderLock());
    Modules()[hLibModule].threadCallsDisabled = true;
    return TRUE;
}

bool ThreadLibraryCallsDisabled(HMODULE module) {
    std::lock_guard lock(LoaderLock());
    auto it = Modules().find(module);
    return it != Modules().end() && it->second.threadCallsDisabled;
}

ModuleEntryPoint::ModuleEntryPoint(DllEntryProc entry) : module(ModuleHandleOf(reinterpret_cast<const void*>(entry))) {
    std::lock_guard lock(LoaderLock());
    Modules()[module].entry = entry;
}

ModuleEntryPoint::~ModuleEntryPoint() {
    std::lock_guard lock(LoaderLock());
    auto it = Modules().find(module);
    if (it == Modules().end()) return;
    it->second.entry = nullptr;
    DropIfUnused(module);
}
