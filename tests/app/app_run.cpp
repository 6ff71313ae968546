#include "app_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

AppRun RunApp(const std::vector<std::string>& args) {
    ScratchDir capture;
    std::string command = quoted(ORVALIS_APP_PATH) + " --module " + quoted(ORVALIS_MODULE_PATH);
    for (const std::string& a : args) command.append(" ").append(quoted(a));
    command += " >" + quoted(capture / "out") + " 2>" + quoted(capture / "err") + " </dev/null";
    int raw = std::system(command.c_str());
    AppRun run;
    // The shell reports a program killed by a signal as 128 + the signal.
    run.status = raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) < 128 ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(capture / "out");
    run.err = ReadFile(capture / "err");
    return run;
}

::testing::AssertionResult FailedWithOneLine(const AppRun& run, int status, const std::string& expected) {
    if (run.status == status && Lines(run.err).size() == 1 && run.err.find(expected) != std::string::npos)
        return ::testing::AssertionSuccess();
    std::string wanted = std::to_string(status) + " after one line holding \"" + expected + '"';
    return ::testing::AssertionFailure() << "status " << run.status << " after \"" << run.err << "\"; expected "
                                         << wanted;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvalis-app-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
