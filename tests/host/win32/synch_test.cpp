// The stand-in's Windows mutexes and critical sections behave as the platform's: re-entrant for
// the owner, owned by a thread, abandoned when the owner ends, invalid once closed.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "edgemap/thread_helpers.h"
#include <windows.h>

namespace {

// Polls the mutex without waiting from a fresh thread and hands back the wait result; if that
// thread got the mutex it releases it at once, so the thread ends without owning it and later
// waits here do not see it abandoned.
DWORD TryFromOtherThread(HANDLE mutex) {
    return OnOtherThread([mutex] {
        const DWORD result = WaitForSingleObject(mutex, 0);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ReleaseMutex(mutex);
        return result;
    });
}

TEST(Win32Mutex, OwnerReentersAndReleasesOncePerWait) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    // The owner's second wait succeeds at once and counts as a second hold, so two releases are
    // needed before any other thread can get the mutex.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(TryFromOtherThread(mutex), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(TryFromOtherThread(mutex), WAIT_TIMEOUT) << "one wait still unreleased";
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Two waits took two releases; a third finds the calling thread no longer the owner and fails.
    EXPECT_FALSE(ReleaseMutex(mutex)) << "released more often than waited";
    EXPECT_EQ(TryFromOtherThread(mutex), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(Win32Mutex, InitialOwnerAndForeignRelease) {
    // TRUE makes the creating thread the owner without any wait, so it needs exactly one release.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
    EXPECT_EQ(TryFromOtherThread(mutex), WAIT_TIMEOUT);
    EXPECT_FALSE(OnOtherThread([mutex] { return ReleaseMutex(mutex); })) << "only the owner releases";
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(Win32Mutex, TimedWaitSucceedsWhenReleasedInTime) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    std::atomic<bool> held{false};
    std::thread owner([&] {
        WaitForSingleObject(mutex, INFINITE);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ReleaseMutex(mutex);
    });
    while (!held) std::this_thread::yield();
    // The owner releases after about 20 ms, well inside the 60-second limit, so the wait ends with
    // the mutex rather than WAIT_TIMEOUT.
    EXPECT_EQ(WaitForSingleObject(mutex, 60000), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    owner.join();
    CloseHandle(mutex);
}

TEST(Win32Mutex, OwnerEndingWithoutReleaseAbandonsIt) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    std::thread([mutex] { WaitForSingleObject(mutex, INFINITE); }).join();
    // WAIT_ABANDONED still hands ownership to the waiter, as the next line checks.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_ABANDONED);
    EXPECT_EQ(TryFromOtherThread(mutex), WAIT_TIMEOUT) << "the abandoned mutex now belongs to this thread";
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "abandonment is reported once";
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

HANDLE mutexLockedAtThreadEnd = nullptr;

// Locks and releases the mutex above when its thread ends, after the thread's own bookkeeping of
// owned mutexes is gone.
struct LocksAtThreadEnd {
    ~LocksAtThreadEnd() {
        WaitForSingleObject(mutexLockedAtThreadEnd, INFINITE);
        ReleaseMutex(mutexLockedAtThreadEnd);
    }
};

TEST(Win32Mutex, DestructorsAtThreadEndMayStillLock) {
    mutexLockedAtThreadEnd = CreateMutexW(nullptr, FALSE, nullptr);
    std::thread([] {
        thread_local LocksAtThreadEnd atEnd;  // made before the first lock, so destroyed after
        (void)atEnd;
        WaitForSingleObject(mutexLockedAtThreadEnd, INFINITE);
        ReleaseMutex(mutexLockedAtThreadEnd);
    }).join();
    // WAIT_OBJECT_0 and not WAIT_ABANDONED: the lock the destructor took and released after the
    // thread's bookkeeping was gone does not leave the mutex counted as held by the ended thread.
    EXPECT_EQ(WaitForSingleObject(mutexLockedAtThreadEnd, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutexLockedAtThreadEnd);
    CloseHandle(mutexLockedAtThreadEnd);
}

TEST(Win32Mutex, ClosedAndBadHandlesFail) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    HANDLE other = CreateMutexW(nullptr, FALSE, nullptr);
    EXPECT_NE(mutex, other);
    EXPECT_TRUE(CloseHandle(mutex));
    // A closed handle fails every call, a second close included, and the null handle fails the
    // same way.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_FALSE(CloseHandle(mutex));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, L"named"), nullptr) << "named mutexes are not offered";
    EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0) << "closing one handle leaves the others";
    ReleaseMutex(other);
    CloseHandle(other);
}

TEST(Win32CriticalSection, TryEnterIsReentrantForOwnerOnly) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    // The owner may enter again without blocking; that adds a second hold, so two leaves follow
    // before another thread can enter.
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    EXPECT_FALSE(OnOtherThread([&section] { return TryEnterCriticalSection(&section); }));
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    // Once both holds are left another thread enters, and it leaves at once so the section is free
    // again for DeleteCriticalSection.
    EXPECT_TRUE(OnOtherThread([&section] {
        const BOOL entered = TryEnterCriticalSection(&section);
        if (entered) LeaveCriticalSection(&section);
        return entered;
    }));
    DeleteCriticalSection(&section);
}

}  // namespace
