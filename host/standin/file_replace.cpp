#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

namespace {

std::string failure(const std::string& what, const std::string& name) {
    return what + " " + name + ": " + std::strerror(errno);
}

// A new file beside path under a name nobody holds. O_EXCL never opens what is already there, a
// link included, so a name planted in advance cannot redirect the write; 0666 lets the umask
// decide, as for any new file.
int createTemporary(const std::string& path, std::string& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.saving", static_cast<unsigned>(random()));
        temp = path + suffix;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Fills the temporary file and brings it to the disk; false with the reason in error.
bool fill(int fd, const std::string& path, FileParts parts, std::string& error) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = failure("cannot give the new file the mode of", path);
        return false;
    }
    for (std::span<const unsigned char> part : parts)
        if (!writeAll(fd, part)) {
            error = failure("cannot write", path);
            return false;
        }
    if (::fsync(fd) != 0) {
        error = failure("cannot bring to disk", path);
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is what makes a new file visible; only its folder on disk keeps it so.
bool syncFolder(const std::string& folder, const std::string& path, std::string& error) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dirFd >= 0 && ::fsync(dirFd) == 0;
    int reason = errno;
    if (dirFd >= 0) ::close(dirFd);
    if (!synced)
        error = "saved " + path + ", but a crash may still lose it: cannot bring its folder " + folder + " to disk: " +
                std::strerror(reason);
    return synced;
}

}  // namespace

FileReplacement::~FileReplacement() {
    for (const Pending& p : pending) ::unlink(p.temp.c_str());
}

bool FileReplacement::Add(const std::string& path, FileParts parts, std::string& error) {
    std::string temp;
    int fd = createTemporary(path, temp);
    if (fd < 0) {
        error = failure("cannot create a file beside", path);
        return false;
    }
    bool filled = fill(fd, path, parts, error);
    if (::close(fd) != 0 && filled) {
        error = failure("cannot write", path);
        filled = false;
    }
    if (!filled) {
        ::unlink(temp.c_str());
        return false;
    }
    pending.push_back({path, temp});
    return true;
}

bool FileReplacement::Commit(std::string& error) {
    std::vector<Pending> placed;
    for (auto p = pending.begin(); p != pending.end(); ++p) {
        if (::rename(p->temp.c_str(), p->path.c_str()) == 0) {
            placed.push_back(*p);
            continue;
        }
        // Only a target changed since the run began (a folder put in its place) refuses here.
        error = failure("cannot replace", p->path) + (placed.empty() ? "" : " (the files before it are replaced)");
        pending.erase(pending.begin(), p);
        return false;
    }
    pending.clear();
    std::set<std::string> synced;
    for (const Pending& p : placed)
        if (synced.insert(folderOf(p.path)).second && !syncFolder(folderOf(p.path), p.path, error)) return false;
    return true;
}

bool ReplaceFileContent(const std::string& path, FileParts parts, std::string& error, FileReplacement* batch) {
    if (batch) return batch->Add(path, parts, error);
    FileReplacement one;
    return one.Add(path, parts, error) && one.Commit(error);
}
