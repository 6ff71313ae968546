#include "builder/pass_progress.h"

#include "builder/vector_code.h"

namespace {

// Looks before the waiting thread sleeps: about as long as the pass ahead takes for the samples it
// does between tells, far less than the cost of sleeping and being woken.
constexpr int kLooksBeforeSleep = 64;

}  // namespace

void PassProgress::Reset() {
    done.store(0, std::memory_order_relaxed);
    sleeper.store(kNobody, std::memory_order_relaxed);
}

void PassProgress::Tell(int count) {
    // Sequentially consistent with the sleeper's marks: either this store is seen by its last look,
    // or its mark is seen here.
    done.store(count);
    if (count < sleeper.load()) return;
    std::lock_guard<std::mutex> lock(mutex);
    sleeper.store(kNobody, std::memory_order_relaxed);
    wake.notify_one();
}

int PassProgress::WaitPast(int beyond, int enough) {
    for (int look = 0; look < kLooksBeforeSleep; ++look) {
        const int now = Told();
        if (now > beyond) return now;
        PauseWhileWaiting();
    }
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // Marked again after every wake: the teller clears the mark when it wakes the sleeper.
        sleeper.store(enough);
        const int now = done.load();
        if (now >= enough) {
            sleeper.store(kNobody, std::memory_order_relaxed);
            return now;
        }
        wake.wait(lock);
    }
}
