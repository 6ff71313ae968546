#include "synch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// An owner and a recursion count over a plain mutex: the common core of mutex objects and
// critical sections.
class RecursiveLock {
public:
    virtual ~RecursiveLock() = default;

    // True when the caller owns the lock on return; waits at most ms milliseconds for another
    // owner to let go (INFINITE: without limit).
    bool Acquire(DWORD ms) {
        std::unique_lock<std::mutex> hold(guard);
        const auto self = std::this_thread::get_id();
        if (count > 0 && owner == self) {
            ++count;
            return true;
        }
        auto isFree = [this] { return count == 0; };
        if (ms == INFINITE) {
            freed.wait(hold, isFree);
        } else if (!freed.wait_for(hold, std::chrono::milliseconds(ms), isFree)) {
            return false;
        }
        owner = self;
        count = 1;
        OnAcquired();
        return true;
    }

    // False when the caller does not own the lock.
    bool Release() {
        std::unique_lock<std::mutex> hold(guard);
        if (count == 0 || owner != std::this_thread::get_id()) return false;
        if (--count > 0) return true;
        owner = {};
        OnFreed();
        hold.unlock();
        freed.notify_one();
        return true;
    }

protected:
    // Called with the guard held when a thread takes the lock from free, and when it frees it.
    virtual void OnAcquired() {}
    virtual void OnFreed() {}

    std::mutex guard;
    std::condition_variable freed;
    std::thread::id owner;
    unsigned count = 0;
};

// Anything a handle can name; closing the last handle destroys it.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

class MutexObject;
void RememberOwned(const std::shared_ptr<MutexObject>& mutex);
void ForgetOwned(const MutexObject* mutex);

class MutexObject final : public KernelObject, public RecursiveLock,
                          public std::enable_shared_from_this<MutexObject> {
public:
    DWORD Wait(DWORD ms) {
        if (!Acquire(ms)) return WAIT_TIMEOUT;
        std::lock_guard<std::mutex> hold(guard);
        if (!abandoned) return WAIT_OBJECT_0;
        abandoned = false;
        return WAIT_ABANDONED;
    }

    // Frees the mutex when the ending thread still owns it, so the next waiter is not stuck.
    void AbandonBy(std::thread::id ending) {
        std::unique_lock<std::mutex> hold(guard);
        if (count == 0 || owner != ending) return;
        count = 0;
        owner = {};
        abandoned = true;
        hold.unlock();
        freed.notify_one();
    }

private:
    void OnAcquired() override { RememberOwned(shared_from_this()); }
    void OnFreed() override { ForgetOwned(this); }

    bool abandoned = false;
};

// Set once the current thread's list below is destroyed; a plain flag, so it can still be read
// by destructors that run later in the thread's (or the process's) end and take a lock.
thread_local bool ownedListGone = false;

// The mutexes the current thread owns; whatever is left when the thread ends is abandoned.
struct OwnedMutexes {
    std::vector<std::weak_ptr<MutexObject>> owned;
    ~OwnedMutexes() {
        ownedListGone = true;
        const auto self = std::this_thread::get_id();
        for (auto& weak : owned)
            if (auto mutex = weak.lock()) mutex->AbandonBy(self);
    }
};
thread_local OwnedMutexes ownedByThread;

void RememberOwned(const std::shared_ptr<MutexObject>& mutex) {
    if (!ownedListGone) ownedByThread.owned.push_back(mutex);
}

void ForgetOwned(const MutexObject* mutex) {
    if (ownedListGone) return;
    auto& owned = ownedByThread.owned;
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [mutex](const std::weak_ptr<MutexObject>& weak) {
                                   auto held = weak.lock();
                                   return !held || held.get() == mutex;
                               }),
                owned.end());
}

class HandleTable {
public:
    HANDLE Add(std::shared_ptr<KernelObject> object) {
        std::lock_guard<std::mutex> hold(guard);
        nextValue += 4;
        objects.emplace(nextValue, std::move(object));
        return reinterpret_cast<HANDLE>(nextValue);
    }

    std::shared_ptr<KernelObject> Find(HANDLE handle) {
        std::lock_guard<std::mutex> hold(guard);
        auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == objects.end() ? nullptr : it->second;
    }

    bool Remove(HANDLE handle) {
        std::shared_ptr<KernelObject> closing;  // destroyed after the guard is let go
        std::lock_guard<std::mutex> hold(guard);
        auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == objects.end()) return false;
        closing = std::move(it->second);
        objects.erase(it);
        return true;
    }

private:
    std::mutex guard;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::uintptr_t nextValue = 0;  // handle values are multiples of 4, as the platform's are
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

std::shared_ptr<MutexObject> FindMutex(HANDLE handle) {
    return std::dynamic_pointer_cast<MutexObject>(Handles().Find(handle));
}

RecursiveLock* SectionLock(LPCRITICAL_SECTION section) {
    return static_cast<RecursiveLock*>(section->LockSemaphore);
}

}  // namespace

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
    if (lpName) return nullptr;
    auto mutex = std::make_shared<MutexObject>();
    if (bInitialOwner) mutex->Wait(0);
    return Handles().Add(std::move(mutex));
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto mutex = FindMutex(hHandle);
    return mutex ? mutex->Wait(dwMilliseconds) : WAIT_FAILED;
}

BOOL WINAPI ReleaseMutex(HANDLE hMutex) {
    auto mutex = FindMutex(hMutex);
    return mutex && mutex->Release() ? TRUE : FALSE;
}

BOOL WINAPI CloseHandle(HANDLE hObject) { return Handles().Remove(hObject) ? TRUE : FALSE; }

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    lpCriticalSection->LockSemaphore = new RecursiveLock;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    SectionLock(lpCriticalSection)->Acquire(INFINITE);
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    return SectionLock(lpCriticalSection)->Acquire(0) ? TRUE : FALSE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    SectionLock(lpCriticalSection)->Release();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    delete SectionLock(lpCriticalSection);
    lpCriticalSection->LockSemaphore = nullptr;
}
