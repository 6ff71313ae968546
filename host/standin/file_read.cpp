/*
 * Reads a whole file into a string, turning each failure into a message that names the path.
 */
#include "file_read.h"

#include <filesystem>
#include <fstream>
#include <iterator>

bool ReadFileContent(const std::string& path, std::string& content, std::string& error) {
    std::error_code ec;
    // With an error code, is_directory does not throw; a failed check counts as not a directory,
    // and the open below decides.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a directory, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    try {
        // The stream library reports a failed read by throwing, whatever the stream's settings.
        content.assign(std::istreambuf_iterator<char>(file), {});
    } catch (const std::ios_base::failure&) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}
