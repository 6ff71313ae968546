#pragma once
// The library's entry function, called by the loader with the module handle and the reason.
#include <windows.h>

// At process attach: keeps the module handle, turns off thread notifications and registers the
// library's window classes, ignoring failed registrations. Does nothing for any other reason.
// Always TRUE.
BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved);
