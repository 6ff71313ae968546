#pragma once
// Holds the process's address space to what it has now plus a margin, for as long as it lives, so
// an allocation larger than the margin fails as it would on a full machine.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t margin) {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        held = getrlimit(RLIMIT_AS, &old) == 0;
        rlimit tight = old;
        tight.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + margin;
        held = held && setrlimit(RLIMIT_AS, &tight) == 0;
    }
    ~AddressSpaceLimit() {
        if (held) setrlimit(RLIMIT_AS, &old);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    // False when the limit could not be set; the caller's test then proves nothing.
    bool Held() const { return held; }

private:
    rlimit old{};
    bool held = false;
};
