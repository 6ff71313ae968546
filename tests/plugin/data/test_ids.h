// IDs of the test resource script; only its preprocessor lines count for the converter.
#pragma once
#include "test_styles.h"

#ifdef APSTUDIO_INVOKED
#define IDS_NEVER 1
#endif

#define TEST_BASE 200
#define IDS_ESCAPES 2
#define IDS_UTF8 3
#define IDS_EMPTY 4
#define IDD_CLASSIC 124
#define IDD_EXTENDED 101
#define IDC_PICK \
    1016

int IgnoredDeclaration(const char* text = "#define NOT_A_DEFINE 1");
