#pragma once
// Replacing a file's content so that at any moment of a failure or a crash either the old file or
// the complete new one is in place, and never through a name someone else planted. The new content
// goes into a file made exclusively, under a fresh name, in the same folder; it reaches the disk
// before it is renamed over the old one, and the folder reaches the disk after the rename.
#include <span>
#include <string>

// Writes the parts, one after the other, as the new content of path. A replaced file keeps its
// mode; a new one gets the mode an ordinary create gives. On failure the old file stays as it was,
// no temporary file is left, and error says why.
bool ReplaceFileContent(const std::string& path, std::span<const std::span<const unsigned char>> parts,
                        std::string& error);
