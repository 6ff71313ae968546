// Window styles as a Win32 header declares them.
#pragma once
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_TABSTOP 0x00010000L
#define WS_VSCROLL 0x00200000L
#define ES_NUMBER 0x2000
#define CBS_DROPDOWNLIST 0x0003
#include "test_ids.h"
