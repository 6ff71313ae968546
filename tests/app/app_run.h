#pragma once
// Running the app as a user would, in a scratch folder of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct AppRun {
    int status = -1;  // the exit status; -1 when the app did not exit normally (a crash)
    std::string out;
    std::string err;
};

// A resource limit for the app alone: setrlimit's resource and its soft value.
struct AppLimit {
    int resource;
    rlim_t value;
};

// Starts the app with the arguments, the module given by --module, as from a shell: stdout and
// stderr go to the files named, stdin is empty, SIGINT and SIGXFSZ take their usual course, and
// the limits hold. Answers its process id.
pid_t StartApp(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath,
               const std::vector<AppLimit>& limits = {});
// Runs the app so to its end.
AppRun RunApp(const std::vector<std::string>& args, const std::vector<AppLimit>& limits = {});
// Whether the run ended with that status after one line on stderr that holds expected.
::testing::AssertionResult FailedWithOneLine(const AppRun& run, int status, const std::string& expected);
// The same for a run whose progress lines came first: the error is the last line and the only one.
::testing::AssertionResult FailedAfterProgress(const AppRun& run, int status, const std::string& expected);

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
// Everything under a folder by its name there: a file's content, where a link leads, or "folder".
std::map<std::string, std::string> FolderContent(const std::string& folder);
// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text);
