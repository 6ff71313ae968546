#pragma once
// Scene files: the host's chunked format. Nodes keep their handles, names, wire colours,
// transforms and selection; objects are stored by class ID with their references by index and
// their own chunks; parameter blocks are stored by the host for their owners.
#include <string>

// Writes the scene to path. The old file is replaced only once the new one is complete.
// On failure returns false and says why in error.
bool SaveScene(const std::string& path, std::string& error);
// Replaces the scene by the one in the file. A missing, damaged or truncated file, or one that
// names a class no loaded module offers, leaves the current scene untouched and returns false.
bool LoadScene(const std::string& path, std::string& error);
