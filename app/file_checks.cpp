#include "file_checks.h"

#include <filesystem>

bool CheckInputFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return true;
    error = path + " is a directory, not a file";
    return false;
}
