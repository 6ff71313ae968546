#pragma once
// Loading modules (shared objects) as the Windows loader loads DLLs. A module's handle is its load
// address, as on Windows. A module's DllMain runs with process attach on its first load and with
// process detach before it is closed (see standin/loader.h for how a module names it).
#include "../wintypes.h"

// The generic function pointer, which callers cast to the export's real type without a warning.
using FARPROC = void(WINAPI*)();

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
