#pragma once
// What another thread finds of a lock at one moment.
#include "edgemap/os_mutex.h"
#include "thread_helpers.h"

// Whether a thread other than the caller could take the lock; it lets go again at once.
inline bool TryFromOtherThread(OsMng::CSuperMutex& lock) {
    return OnOtherThread([&lock] {
        const bool taken = lock.trylock();
        if (taken) lock.unlock();
        return taken;
    });
}
