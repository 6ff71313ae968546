#pragma once
// Conversions between the host string type and UTF-8 / wide strings, for the stand-in's own use
// (file names, terminal output, JSON, window texts).
#include <string>
#include "host_types.h"
#include "windows.h"

MSTR ToMSTR(const std::string& utf8);
MSTR ToMSTR(const std::wstring& wide);
std::string ToUtf8(const MSTR& s);
std::wstring ToWide(const MSTR& s);
// String-table entry id of module as a host string; empty when the module has no such entry.
MSTR LoadResourceMSTR(HINSTANCE module, UINT id);
