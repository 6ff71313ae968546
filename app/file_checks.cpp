#include "file_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <span>

namespace fs = std::filesystem;

namespace {

// Where a name leads: its folders' links followed, and its own when it is there.
fs::path placeOf(const std::string& name) {
    std::error_code ec;
    fs::path place = fs::weakly_canonical(fs::absolute(name, ec), ec);
    return ec ? fs::absolute(name).lexically_normal() : place;
}

// The same file, by its identity on disk when both are there (a hard link too), by the place it
// takes otherwise: a save puts its new file at the place the name leads to.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) || placeOf(a) == placeOf(b);
}

// Permission bits do not tell (the superuser passes them, a read-only mount refuses all): only
// making a file does. The probe's name is fresh, so nothing there is touched.
bool canMakeFileIn(const std::string& folder, std::string& error) {
    std::string probe = (fs::path(folder) / ".orvalis-probe-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write into the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool checkOutput(const std::string& output, const std::vector<std::string>& inputs,
                 std::span<const std::string> earlier, std::string& error) {
    for (const std::string& input : inputs)
        if (!input.empty() && sameFile(output, input)) {
            error = "will not write " + output + ": it is the command's input " + input;
            return false;
        }
    for (const std::string& other : earlier)
        if (!other.empty() && sameFile(output, other)) {
            error = "will not write both " + other + " and " + output + ": they are the same file";
            return false;
        }
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(output, ec))) {
        error = "cannot write " + output + ": it is a folder";
        return false;
    }
    return true;
}

}  // namespace

bool CheckCommandFiles(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                       std::string& error) {
    std::set<std::string> folders;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const std::string& output = outputs[i];
        if (output.empty()) continue;
        if (!checkOutput(output, inputs, std::span(outputs).first(i), error)) return false;
        const std::string folder = fs::path(output).parent_path().string();
        if (folders.insert(folder).second && !canMakeFileIn(folder.empty() ? "." : folder, error)) return false;
    }
    return true;
}

OutputFolder::~OutputFolder() {
    std::error_code ec;
    for (const fs::path& folder : made) fs::remove(folder, ec);
}

bool OutputFolder::Make(const std::string& folder, std::string& error) {
    fs::path path(folder);
    if (!path.has_filename()) path = path.parent_path();  // "out/" is "out"
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = path; !p.empty() && fs::symlink_status(p, ec).type() == fs::file_type::not_found;
         p = p.parent_path())
        missing.push_back(p);
    // Those made before a failure part-way go again too.
    made.insert(made.end(), missing.begin(), missing.end());
    fs::create_directories(path, ec);
    if (!ec) return true;
    error = "cannot make the output folder " + folder + ": " + ec.message();
    return false;
}
