#pragma once
// Running the app as a user would, in a scratch folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct AppRun {
    int status = -1;  // the exit status; -1 when the app did not exit normally (a crash)
    std::string out;
    std::string err;
};

// Runs the app with the arguments, the module given by --module.
AppRun RunApp(const std::vector<std::string>& args);
// Whether the run ended with that status after one line on stderr that holds expected.
::testing::AssertionResult FailedWithOneLine(const AppRun& run, int status, const std::string& expected);

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::string operator/(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text);
