#pragma once
// Host strings as the terminal and the error messages show them.
#include <string>
#include "host_strings.h"

// UTF-8 of a host string that may be null (a descriptor may answer no name).
inline std::string Utf8(const MCHAR* text) { return text ? ToUtf8(MSTR(text)) : std::string(); }
