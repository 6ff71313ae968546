#include "file_checks.h"

#include <filesystem>

bool CheckOutputFile(const std::string& output, const std::string& input, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::equivalent(output, input, ec)) return true;
    error = "will not write " + output + ": it is the command's input " + input;
    return false;
}
