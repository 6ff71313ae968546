#pragma once
// Reading a whole file that came from outside, with every way it can fail reported in words: a
// directory, a file that cannot be opened, a read that breaks off.
#include <string>

// The file's bytes in content; false, with the reason in error, when they cannot all be had.
bool ReadFileContent(const std::string& path, std::string& content, std::string& error);
