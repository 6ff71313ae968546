// The module's entry point. A Windows linker writes DllMain's address into the module's header;
// ELF has no such field, so this static object names it to the stand-in's loader while dlopen
// runs the module's constructors. It belongs to the module's build, not to the library's code.
#include "loader.h"
#include "plugin/dll_main.h"

namespace {
const ModuleEntryPoint entryPoint(DllMain);
}
