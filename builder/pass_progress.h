#pragma once
// How far one pass of the fit's sweep is, told by the thread that runs it to the thread that runs
// the pass after it. The waiting thread looks again for a short while, since the pass it follows is
// mostly only a few samples ahead; if that pass still lags, its thread may not be running (a loaded
// machine, or a host's other threads), and a thread that kept looking would take processor time from
// the very thread it waits for. It sleeps instead, until the pass is far enough ahead that the wait
// buys a good stretch of work.
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

class PassProgress {
public:
    // Back to 0; no thread tells or waits meanwhile.
    void Reset();
    // The count told last.
    int Told() const { return done.load(std::memory_order_acquire); }
    // Tells how far the pass is: only its own thread tells, and the counts never go down.
    void Tell(int count);
    // The count told last, once it is above `beyond`: looked for a little while, then slept for
    // until it reaches `enough` (above beyond; a count the pass is sure to reach).
    int WaitPast(int beyond, int enough);

private:
    static constexpr int kNobody = INT_MAX;

    std::atomic<int> done{0};
    std::atomic<int> sleeper{kNobody};  // the count the sleeping thread waits for
    std::mutex mutex;                   // held by the sleeper from its last look until it sleeps
    std::condition_variable wake;
};
