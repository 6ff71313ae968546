#include "file_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

bool CheckOutputFile(const std::string& output, const std::string& input, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::equivalent(output, input, ec)) return true;
    error = "will not write " + output + ": it is the command's input " + input;
    return false;
}

bool CheckOutputFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the output folder " + folder + ": " + ec.message();
        return false;
    }
    // Permission bits do not tell (the superuser passes them, a read-only mount refuses all):
    // only making a file does. The probe's name is fresh, so nothing there is touched.
    std::string probe = (std::filesystem::path(folder) / ".orvalis-probe-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write into the output folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
