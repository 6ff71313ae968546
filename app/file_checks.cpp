#include "file_checks.h"

#include <filesystem>

bool CheckInputFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return true;
    error = path + " is a directory, not a file";
    return false;
}

bool CheckOutputFile(const std::string& output, const std::string& input, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::equivalent(output, input, ec)) return true;
    error = "will not write " + output + ": it is the command's input " + input;
    return false;
}
