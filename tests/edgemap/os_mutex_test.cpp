// The exported lock classes: trylock rules, the class tree other modules rely on, and exclusion
// under contention (this suite also runs under ThreadSanitizer).
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "edgemap/os_mutex.h"
#include "lock_helpers.h"
#include "thread_helpers.h"

namespace {

using OsMng::CCriticalSection;
using OsMng::CGenericMutex;
using OsMng::CMutex;
using OsMng::CSuperMutex;

// The handle a CMutex keeps, read through the protected member.
struct HandleOf : CMutex {
    static HANDLE Get(const CMutex& m) { return m.*(&HandleOf::m_handle); }
};

static_assert(std::is_abstract_v<CSuperMutex> && std::is_abstract_v<CGenericMutex>);
static_assert(!std::is_destructible_v<CSuperMutex> && !std::is_destructible_v<CGenericMutex>,
              "only the concrete locks may be destroyed from outside");
static_assert(std::has_virtual_destructor_v<CSuperMutex>);
static_assert(std::is_default_constructible_v<CMutex> && std::is_default_constructible_v<CCriticalSection>);
static_assert(!std::is_copy_constructible_v<CMutex> && !std::is_copy_assignable_v<CCriticalSection>);

TEST(OsMngMutex, TrylockTakesAFreeMutexAndReentersButNotAForeignOne) {
    CMutex mutex;
    ASSERT_TRUE(mutex.trylock());
    EXPECT_FALSE(TryFromOtherThread(mutex)) << "held by this thread";
    EXPECT_TRUE(mutex.trylock()) << "re-entry by the owner";
    mutex.unlock();
    EXPECT_FALSE(TryFromOtherThread(mutex)) << "one unlock per successful lock";
    mutex.unlock();
    EXPECT_TRUE(TryFromOtherThread(mutex));
}

TEST(OsMngMutex, LockReentersAndBlocksOthers) {
    CMutex mutex;
    mutex.lock();
    mutex.lock();
    EXPECT_FALSE(TryFromOtherThread(mutex));
    mutex.unlock();
    mutex.unlock();
    EXPECT_TRUE(TryFromOtherThread(mutex));
}

TEST(OsMngMutex, TrylockTakesOverAMutexLeftByAnEndedThread) {
    CMutex mutex;
    std::thread([&mutex] { mutex.lock(); }).join();
    ASSERT_TRUE(mutex.trylock()) << "the caller owns the mutex after the wait, so it must be told";
    EXPECT_FALSE(TryFromOtherThread(mutex));
    mutex.unlock();
    EXPECT_TRUE(TryFromOtherThread(mutex));
}

TEST(OsMngCriticalSection, TrylockFailsAndLeavesTheSectionFree) {
    CCriticalSection section;
    EXPECT_FALSE(section.trylock());
    // Had trylock entered the section, this thread could not get in.
    EXPECT_TRUE(OnOtherThread([&section] {
        section.lock();
        section.unlock();
        return true;
    }));
    section.lock();
    EXPECT_FALSE(section.trylock()) << "not even for the owner";
    section.unlock();
}

// What a module that knows only the lock interface does: it calls through the virtual table. In
// this ABI a virtual destructor takes two entries (destroy, then destroy and free), followed by
// lock, unlock and trylock in declaration order.
TEST(OsMngMutex, VirtualTableServesCallersThatKnowOnlyTheInterface) {
    using Call = void (*)(CSuperMutex*);
    using Try = bool (*)(CSuperMutex*);
    CSuperMutex* lock = new CMutex;
    const HANDLE handle = HandleOf::Get(*static_cast<CMutex*>(lock));
    ASSERT_NE(handle, nullptr);
    void* const* slots = *reinterpret_cast<void* const* const*>(lock);

    reinterpret_cast<Call>(slots[2])(lock);
    EXPECT_EQ(OnOtherThread([handle] { return WaitForSingleObject(handle, 0); }), WAIT_TIMEOUT);
    reinterpret_cast<Call>(slots[3])(lock);
    EXPECT_TRUE(reinterpret_cast<Try>(slots[4])(lock));
    reinterpret_cast<Call>(slots[3])(lock);

    reinterpret_cast<Call>(slots[1])(lock);  // delete through the interface
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED) << "the mutex destructor closed the handle";
}

class OsMngLockContention : public ::testing::TestWithParam<bool> {};

TEST_P(OsMngLockContention, CounterStaysExact) {
    constexpr int Threads = 8;
    constexpr int Increments = 5000;
    CMutex mutex;
    CCriticalSection section;
    CSuperMutex& lock = GetParam() ? static_cast<CSuperMutex&>(mutex) : section;

    long counter = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < Threads; ++i) {
        workers.emplace_back([&] {
            for (int n = 0; n < Increments; ++n) {
                lock.lock();
                lock.lock();  // re-entry must not let another thread in
                ++counter;
                lock.unlock();
                lock.unlock();
            }
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(counter, static_cast<long>(Threads) * Increments);
}

INSTANTIATE_TEST_SUITE_P(Locks, OsMngLockContention, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mutex" : "CriticalSection"; });

}  // namespace
