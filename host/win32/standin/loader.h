#pragma once
// What only the stand-in's loader offers: loading with a report of what failed, finding a
// module by address, and the entry-point registration that ELF needs. ELF has no entry-point
// field, so a module names its DllMain through one static ModuleEntryPoint, built while dlopen
// runs the module's constructors; the loader then calls that DllMain as the Windows loader would.
#include <span>
#include <string>
#include "windows.h"

using DllEntryProc = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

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
