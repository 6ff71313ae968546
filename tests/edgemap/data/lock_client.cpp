// A module of another vendor that builds locks of its own on the lock classes the plug-in exports.
// It is linked against the plug-in, as a Windows module links the plug-in's import library, and
// hands its locks out through the lock interface alone.
#include <windows.h>

#include <atomic>
#include "edgemap/os_mutex.h"

namespace {

// The plug-in's mutex, counting how deep its owner holds it.
class CountingMutex : public OsMng::CMutex {
public:
    void lock() override {
        CMutex::lock();
        ++depth;
    }
    void unlock() override {
        --depth;
        CMutex::unlock();
    }
    bool trylock() override {
        if (!CMutex::trylock()) return false;
        ++depth;
        return true;
    }

    int depth = 0;  // changed only by the thread that holds the mutex
};

// A lock over a flag of its own, which leaves the base's handle unset. Unlike the Windows objects it
// does not re-enter: its owner cannot take it a second time.
class FlagLock : public OsMng::CGenericMutex {
public:
    void lock() override {
        while (held.test_and_set(std::memory_order_acquire)) held.wait(true, std::memory_order_relaxed);
    }
    void unlock() override {
        held.clear(std::memory_order_release);
        held.notify_one();
    }
    bool trylock() override { return !held.test_and_set(std::memory_order_acquire); }

private:
    std::atomic_flag held;
};

}  // namespace

extern "C" {

__declspec(dllexport) OsMng::CSuperMutex* CreateCountingMutex() { return new CountingMutex; }

// How deep a counting mutex is held; -1 for a lock of another kind.
__declspec(dllexport) int CountingMutexDepth(OsMng::CSuperMutex* lock) {
    const auto* counting = dynamic_cast<const CountingMutex*>(lock);
    return counting ? counting->depth : -1;
}

__declspec(dllexport) OsMng::CSuperMutex* CreateFlagLock() { return new FlagLock; }

// The flag lock's base keeps its destructor from the lock's users, so the module destroys it.
__declspec(dllexport) void DestroyFlagLock(OsMng::CSuperMutex* lock) { delete static_cast<FlagLock*>(lock); }
}
