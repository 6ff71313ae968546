#pragma once
// Loads the module for a harness, once, before the first input: loading it is the slow part.
#include <cstdlib>
#include <iostream>
#include <string>
#include "module_host.h"

inline void LoadModuleOnce(const char* harness) {
    // Never unloaded: at exit the class directory it would unregister from may already be gone.
    static ModuleHost* module = new ModuleHost;
    std::string error;
    if (!module->Load(ORVALIS_MODULE_PATH, error)) {
        std::cerr << harness << ": " << error << '\n';
        std::exit(1);
    }
}
