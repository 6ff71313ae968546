#pragma once
// Loading string-table entries from a module's resources.
#include "../wintypes.h"

// Copies entry uID of the module's string table into the buffer of cchBufferMax characters,
// terminating zero included: a longer text is cut and terminated. Returns the number of
// characters copied, without the terminator; 0 and an empty buffer when the entry is missing.
// With cchBufferMax 0 the buffer receives a read-only pointer to the text itself, which is not
// terminated by contract, and the result is its length; an entry missing from a block of sixteen
// that holds others has an empty text, and only a whole missing block gives no pointer. The high
// word of uID is ignored.
int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
// The same in the 8-bit code page (UTF-8): cchBufferMax counts bytes, and a cut never splits a
// character.
int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
