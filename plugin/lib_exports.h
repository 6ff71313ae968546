#pragma once
// The four entry points the host looks up by name when it loads the library.
#include "host_types.h"

class ClassDesc;

extern "C" {
// The library's description, string-table entry 1.
__declspec(dllexport) const MCHAR* LibDescription();
// How many classes LibClassDesc lists.
__declspec(dllexport) int LibNumberClasses();
// Index 0: the drape modifier, 1: the terrain object, 2: the edge-distance texture map; any
// other index: null.
__declspec(dllexport) ClassDesc* LibClassDesc(int i);
// The host release the library was built for (lib_version.h).
__declspec(dllexport) ULONG LibVersion();
}
