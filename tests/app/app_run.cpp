/*
 * Runs the app under test in a child process as a shell would and collects what it prints.
 * StartApp forks, points the child's output at files, resets two signals, applies soft limits and
 * execs. RunApp wraps it with a ScratchDir for the capture files and waits for the end. The
 * assertion helpers judge stderr line by line, and the file helpers let tests compare what the app
 * left on disk.
 */
#include "app_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

pid_t StartApp(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath,
               const std::vector<AppLimit>& limits) {
    // The caller's arguments come after the default "--module", so a test's own "--module" follows
    // it on the command line.
    std::vector<std::string> all{ORVALIS_APP_PATH, "--module", ORVALIS_MODULE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    // Built before the fork, because the child of a threaded process should not allocate. The
    // pointers stay valid because all outlives execv.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // The parent returns at once; a failed fork returns -1, which RunApp screens out with pid > 0.
    if (pid != 0) return pid;
    // Only calls safe after a fork of a process with threads from here on.
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    dup2(none, STDIN_FILENO);
    // Ignored signals stay ignored across execv, so both are set back to their default
    // disposition.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigaction(SIGINT, &usual, nullptr);
    sigaction(SIGXFSZ, &usual, nullptr);
    // Only the soft value changes and the hard one is kept. For example, {RLIMIT_FSIZE, 1024} caps
    // every file the app writes at 1024 bytes, the stdout and stderr files included.
    for (const AppLimit& limit : limits) {
        rlimit value{};
        getrlimit(limit.resource, &value);
        value.rlim_cur = limit.value;
        setrlimit(limit.resource, &value);
    }
    // execv returns only on failure; _exit skips the copied process's atexit handlers and stdio
    // flushing.
    execv(argv[0], argv.data());
    _exit(127);
}

AppRun RunApp(const std::vector<std::string>& args, const std::vector<AppLimit>& limits) {
    ScratchDir capture;
    AppRun run;
    const pid_t pid = StartApp(args, capture / "out", capture / "err", limits);
    int status = 0;
    // status stays -1 when the fork or wait fails or the child ends by a signal.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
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

::testing::AssertionResult FailedAfterProgress(const AppRun& run, int status, const std::string& expected) {
    std::vector<std::string> lines = Lines(run.err);
    const std::string prefix = "orvalis_app: ";
    std::size_t errors = 0;
    for (const std::string& line : lines) errors += line.find(prefix) != std::string::npos;
    // errors == 1 is checked before lines.back(), so an empty stderr never calls back() on an
    // empty vector.
    if (run.status == status && errors == 1 && lines.back().find(prefix) != std::string::npos &&
        lines.back().find(expected) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << run.status << " after \"" << run.err << "\"; expected "
                                         << status << " after a last line holding \"" << expected << '"';
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvalis-app-XXXXXX").string();
    // mkdtemp fills in XXXXXX in place; on failure path stays empty.
    path = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Owner rights are added back first so remove_all can enter folders a test made read-only;
    // errors go to ec so the destructor never throws.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FolderContent(const std::string& folder) {
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Links are tested first because is_directory follows them, so a link to a folder is
        // listed as a link.
        if (entry.is_symlink()) content[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory()) content[name] = "folder";
        else content[name] = ReadFile(entry.path().string());
    }
    return content;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', and a trailing newline adds no empty last line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
