#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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
bool fill(int fd, const std::string& path, const std::string& temp,
          std::span<const std::span<const unsigned char>> parts, std::string& error) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = failure("cannot give the mode of the old file to", temp);
        return false;
    }
    for (std::span<const unsigned char> part : parts)
        if (!writeAll(fd, part)) {
            error = failure("writing", temp);
            return false;
        }
    if (::fsync(fd) != 0) {
        error = failure("cannot bring to disk", temp);
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::span<const std::span<const unsigned char>> parts,
                        std::string& error) {
    std::string temp;
    int fd = createTemporary(path, temp);
    if (fd < 0) {
        error = failure("cannot create a file beside", path);
        return false;
    }
    bool filled = fill(fd, path, temp, parts, error);
    if (::close(fd) != 0 && filled) {
        error = failure("writing", temp);
        filled = false;
    }
    if (!filled || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (filled) error = failure("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is what makes the new file visible; only the folder on disk keeps it so.
    std::string folder = folderOf(path);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dirFd >= 0 && ::fsync(dirFd) == 0;
    if (dirFd >= 0) ::close(dirFd);
    if (!synced) {
        error = "saved " + path + ", but a crash may still lose it: cannot bring its folder " + folder + " to disk: " +
                std::strerror(errno);
        return false;
    }
    return true;
}
