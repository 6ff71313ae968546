#pragma once
// Checks on the files a command is given, made before any of them is read or written.
#include <string>

// False, with the reason, when output names the same file as input, however it is spelt or linked:
// the save would replace what the command was asked to read. Only an existing output can be.
bool CheckOutputFile(const std::string& output, const std::string& input, std::string& error);
// Makes the folder when it does not exist and proves that a file can be made in it, so a command
// fails before its long work rather than after it. False with the reason otherwise.
bool CheckOutputFolder(const std::string& folder, std::string& error);
