#pragma once
// The library's string loader. Every call loads into one shared buffer of 256 characters, so a
// text stays valid only until the next call: callers copy it or hand it straight to the host.
#include "host_types.h"

// Entry id of the library's string table in the shared buffer, cut to 255 characters; null
// before the module handle is known and when the entry is missing or empty.
MCHAR* LoadResString(int id);
