/*
 * Holds the module handle in one file-local variable behind a getter and a setter.
 */
#include "plugin/module_state.h"

namespace {
HINSTANCE moduleInstance = nullptr;
}

HINSTANCE GetModuleInstance() { return moduleInstance; }

void SetModuleInstance(HINSTANCE module) { moduleInstance = module; }
