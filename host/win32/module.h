#pragma once
// Loading modules (shared objects) as the Windows loader loads DLLs. A module's handle is its load
// address, as on Windows. ELF has no entry-point field, so a module names its DllMain through one
// static ModuleEntryPoint, built while dlopen runs the module's constructors; the loader then calls
// that DllMain with process attach, and with process detach before the module is closed.
#include <span>
#include <string>
#include "wintypes.h"

// The generic function pointer, which callers cast to the export's real type without a warning.
using FARPROC = void(WINAPI*)();
using DllEntryProc = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

// Loads the module at the path, or adds a reference to it when it is loaded already. Its DllMain
// runs with DLL_PROCESS_ATTACH on the first load only; when it answers FALSE the loader calls it
// with DLL_PROCESS_DETACH, closes the module and returns null.
HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
// Drops one reference; the last runs DllMain with DLL_PROCESS_DETACH and closes the module.
// FALSE for a handle the loader did not load.
BOOL WINAPI FreeLibrary(HMODULE hLibModule);
// The address of a symbol the module itself exports (not one of its dependencies), or null.
// Only for handles the loader loaded.
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// The handle of a module already in the process, without adding a reference; null names the
// program itself.
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
// Turns off thread attach and detach notifications for the module. FALSE for a handle that is no
// module's load address.
BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule);

// What LoadModule reports: the handle, or null and the step that failed, in words for the user.
struct ModuleLoadResult {
    HMODULE module = nullptr;
    std::string error;
};
// Loads a module as LoadLibraryA does, as a plug-in host would: before the module's DllMain runs,
// every name in requiredExports must be exported by the module itself; the error names all that
// are missing, or says that the file could not be opened or that DllMain refused to attach.
ModuleLoadResult LoadModule(const std::string& path, std::span<const char* const> requiredExports = {});

// The handle of the module that holds `address`, or null when no module does.
HMODULE ModuleHandleOf(const void* address);
// Whether DisableThreadLibraryCalls was called for the module since it was loaded.
bool ThreadLibraryCallsDisabled(HMODULE module);

// A static object in a module that names its DllMain to the loader for as long as it is loaded.
class ModuleEntryPoint {
public:
    explicit ModuleEntryPoint(DllEntryProc entry);
    ~ModuleEntryPoint();
    ModuleEntryPoint(const ModuleEntryPoint&) = delete;
    ModuleEntryPoint& operator=(const ModuleEntryPoint&) = delete;

private:
    HMODULE module;
};
