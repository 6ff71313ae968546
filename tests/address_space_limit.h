#pragma once
// Holds the process's address space to what it has now plus a margin, for as long as it lives, so
// an allocation larger than the margin fails as it would on a full machine. The private data the
// process may write is held the same way: once worker threads have run, the allocator keeps space
// reserved for their heaps, and an allocation the address space refuses is served from there by
// making reserved pages writable, which only the data limit counts.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t margin) {
        std::size_t pages = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident >> shared >> text >> library >> data;
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        saved = getrlimit(RLIMIT_AS, &oldSpace) == 0 && getrlimit(RLIMIT_DATA, &oldData) == 0;
        held = saved && Tighten(RLIMIT_AS, oldSpace, pages * page + margin) &&
               Tighten(RLIMIT_DATA, oldData, data * page + margin);
    }
    ~AddressSpaceLimit() {
        if (!saved) return;
        setrlimit(RLIMIT_AS, &oldSpace);
        setrlimit(RLIMIT_DATA, &oldData);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    // False when the limit could not be set; the caller's test then proves nothing.
    bool Held() const { return held; }

private:
    static bool Tighten(int resource, const rlimit& old, std::size_t bytes) {
        rlimit tight = old;
        tight.rlim_cur = bytes;
        return setrlimit(resource, &tight) == 0;
    }

    rlimit oldSpace{};
    rlimit oldData{};
    bool saved = false;
    bool held = false;
};
