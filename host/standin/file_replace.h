#pragma once
// Replacing files' content so that at any moment of a failure or a crash either the old files or
// the complete new ones are in place, and never through a name someone else planted. Each new
// content goes into a file made exclusively, under a fresh name, in the same folder as its target;
// it reaches the disk before it is renamed over the old one, and the folder reaches the disk after
// the rename. Every write, flush and close is checked: past a file-size limit a write fails like
// any other, provided the process ignores SIGXFSZ (the app does).
#include <span>
#include <string>
#include <vector>

using FileParts = std::span<const std::span<const unsigned char>>;

// The files one run replaces together. Each new content is written out whole under its temporary
// name as it comes; none is renamed over its target before Commit, so a run that fails first
// changes none of them.
class FileReplacement {
public:
    FileReplacement() = default;
    // Removes the temporary files of contents never put in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the parts, one after the other, as the new content of path. A replaced file will keep
    // its mode; a new one gets the mode an ordinary create gives. False, with the reason, when the
    // content cannot be written whole; nothing of it is then left.
    bool Add(const std::string& path, FileParts parts, std::string& error);
    // Renames every added file over its target, in the order added, then brings their folders to
    // disk. False with the reason when one cannot be; the temporary files left are removed.
    bool Commit(std::string& error);

private:
    struct Pending {
        std::string path, temp;
    };
    std::vector<Pending> pending;
};

// Writes the parts as the new content of path: at once, or, with a batch, as one more file of it.
// On failure the old file stays as it was, no temporary file is left, and error says why.
bool ReplaceFileContent(const std::string& path, FileParts parts, std::string& error,
                        FileReplacement* batch = nullptr);
