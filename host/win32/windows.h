#pragma once
// The Win32 subset the system calls, gathered as <windows.h> gathers it.
#include "wintypes.h"
