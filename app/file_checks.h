#pragma once
// Checks on the files a command is given, made before any of them is read or written.
#include <string>

// False, with the reason, when path names a directory: reading one fails deep in the stream
// library, where the reason is lost. A missing file passes; opening it says so.
bool CheckInputFile(const std::string& path, std::string& error);
