#pragma once
// The Win32 subset the system calls, gathered as <windows.h> gathers it. What only the stand-in
// offers (its loader's helpers, resource tables, code-page conversion) lives in standin/ and is
// never pulled in from here.
#include "wintypes.h"
#include "gdi/bitmap_info.h"
#include "kernel/module.h"
#include "kernel/synch.h"
#include "user/resource_names.h"
#include "user/win_strings.h"
#include "user/window_class.h"
#include "gdi/dc_attributes.h"
#include "gdi/draw_text.h"
#include "gdi/drawing.h"
#include "gdi/gdi_objects.h"
#include "gdi/regions.h"
#include "gdi/sys_colors.h"
#include "gdi/text.h"
