#pragma once
// The library's module handle: null until the entry function keeps it at process attach. The
// string loader, the window-class registrations and the class descriptors all answer with it.
#include <windows.h>

HINSTANCE GetModuleInstance();
void SetModuleInstance(HINSTANCE module);
