#pragma once
// What the module-level tests need around them: where the build put its programs and libraries,
// scratch directories, and running a command.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_tools {

inline std::filesystem::path BuildDir() { return std::filesystem::path(ORVALIS_MODULE_PATH).parent_path(); }
inline std::filesystem::path Rc2Cpp() { return BuildDir() / "tools" / "rc2cpp"; }
inline std::filesystem::path TestData() { return std::filesystem::path(ORVALIS_SOURCE_DIR) / "tests" / "plugin" / "data"; }

// A fresh, empty directory for one test suite's files.
inline std::filesystem::path ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("orvalis_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct CommandResult {
    int status = -1;     // the exit status, -1 when the command did not exit normally
    std::string output;  // standard output and standard error together
};

inline CommandResult Run(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace test_tools
