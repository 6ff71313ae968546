#pragma once
// Scene files: the host's chunked format. Nodes keep their handles, names, wire colours,
// transforms and selection; objects are stored by class ID with their references by index and
// their own chunks; parameter blocks are stored by the host for their owners.
#include <span>
#include <string>

class FileReplacement;

// Writes the scene to path. The old file is replaced only once the new one is complete, and with a
// batch only when the batch is committed. On failure returns false and says why in error.
bool SaveScene(const std::string& path, std::string& error, FileReplacement* batch = nullptr);
// Replaces the scene by the one in the file. A missing, damaged or truncated file, or one that
// names a class no loaded module offers, leaves the current scene untouched and returns false.
bool LoadScene(const std::string& path, std::string& error);
// Writes into a scene file's header the checksum of all that follows it, as a save does, so that
// a file edited on purpose (by a test, by a fuzzer) reaches the loader's later checks. Bytes too
// few to hold a header are left as they are.
void StampSceneChecksum(std::span<unsigned char> bytes);
