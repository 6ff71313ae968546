#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "builder/pass_progress.h"

namespace {

using namespace std::chrono_literals;

// The scheduler's state of a thread of this process: 'R' while it runs or is ready to, 'S' while it
// sleeps until something wakes it.
char ThreadState(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the thread's name before it may hold anything
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// A thread whose feeding pass is held leaves the processor to others: it sleeps, where a thread that
// spun would show as ready to run however long it was watched. It sleeps on past a count that is
// above the one it needs but short of the one it wakes at, and wakes at that one.
TEST(PassProgressThreads, AWaitingThreadSleepsUntilThePassIsFarEnoughAhead) {
    PassProgress progress;
    progress.Reset();
    std::atomic<pid_t> tid{0};
    std::atomic<int> got{-1};
    std::thread waiter([&] {
        tid = static_cast<pid_t>(syscall(SYS_gettid));
        got = progress.WaitPast(10, 100);
    });
    while (tid == 0) std::this_thread::sleep_for(1ms);
    // Watched for as long as a loaded machine could take to let the waiter reach its sleep: the test
    // waits for a state, it does not time anything.
    for (int look = 0; look < 60000 && ThreadState(tid) != 'S'; ++look) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(ThreadState(tid), 'S');
    progress.Tell(50);
    EXPECT_EQ(got, -1);
    progress.Tell(100);
    waiter.join();
    EXPECT_EQ(got, 100);
}

// A count already past is answered at once, without a sleep.
TEST(PassProgress, ACountAlreadyPastIsAnsweredAtOnce) {
    PassProgress progress;
    progress.Reset();
    progress.Tell(7);
    EXPECT_EQ(progress.WaitPast(6, 1000), 7);
    EXPECT_EQ(progress.Told(), 7);
    progress.Reset();
    EXPECT_EQ(progress.Told(), 0);
}

// The teller and the waiter racing, the teller pausing now and then so that the waiter often sleeps,
// waits of every size and wake counts at and beyond the one needed: every wait ends (a lost wake
// would hang here), each with a count past the one it needed.
TEST(PassProgressThreads, EveryWaitEndsPastItsCount) {
    constexpr int kCount = 100000;
    PassProgress progress;
    progress.Reset();
    std::thread teller([&] {
        for (int i = 1; i <= kCount; ++i) {
            progress.Tell(i);
            if (i % 997 == 0) std::this_thread::sleep_for(20us);
        }
    });
    int done = 0, waits = 0, wrong = 0;
    for (int step = 1; done < kCount; step = step * 7 % 1499 + 1, ++waits) {
        const int need = std::min(kCount - 1, done + step);
        const int wake = std::min(kCount, need + 1 + step % 3 * 200);
        const int got = progress.WaitPast(need, wake);
        if (got <= need || got > kCount) ++wrong;
        done = std::max(done, got);
    }
    teller.join();
    EXPECT_EQ(wrong, 0) << "of " << waits << " waits";
}

}  // namespace
