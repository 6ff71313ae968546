#pragma once
// The Win32 subset the system calls, gathered as <windows.h> gathers it. What only the stand-in
// offers (its loader's helpers, resource tables, code-page conversion, input injection) lives in
// standin/ and is never pulled in from here.
#include "wintypes.h"
#include "kernel/module.h"
#include "kernel/mul_div.h"
#include "kernel/synch.h"
#include "user/resource_names.h"
#include "user/win_strings.h"
#include "user/window_class.h"
#include "user/window.h"
#include "user/messages.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/system_metrics.h"
#include "user/controls.h"
#include "user/dialogs.h"
