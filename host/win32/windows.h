#pragma once
// The Win32 subset the system calls, gathered as <windows.h> gathers it.
#include "wintypes.h"
#include "module.h"
#include "module_resources.h"
#include "win_strings.h"
#include "synch.h"
#include "window_class.h"
