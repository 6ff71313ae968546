#pragma once
// The stand-in's keyboard layout: the characters keys type, as on a US keyboard.
#include "../wintypes.h"

// The character the key types with or without Shift; 0 when it types none.
wchar_t CharacterOfKey(int virtualKey, bool shift);
