#include "builder/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads kept waiting between the builder's row-parallel steps: starting them afresh cost about
// 50 microseconds each, for every step. One caller at a time has the pool; a caller that finds it
// taken (another thread's step, or a step started from inside a block) starts threads of its own.
class RowThreadPool {
public:
    static RowThreadPool& Instance() {
        static RowThreadPool pool;
        return pool;
    }

    ~RowThreadPool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    // Runs run(b) for every b in 0 .. blocks - 1, block 0 on the calling thread, the others on
    // whichever pool thread or the caller is free first; false (nothing run) when the pool is taken.
    bool TryRun(int blocks, const std::function<void(int)>& run) {
        bool expected = false;
        if (!taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) return false;
        Grow(blocks - 1);
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = &run;
            next = 1;
            count = blocks;
            pending = blocks - 1;
            ++generation;
        }
        wake.notify_all();
        run(0);
        std::unique_lock<std::mutex> lock(mutex);
        TakeBlocks(lock);
        done.wait(lock, [&] { return pending == 0; });
        job = nullptr;
        taken.store(false, std::memory_order_release);
        return true;
    }

private:
    RowThreadPool() = default;

    // Threads that cannot be started, for want of a thread or of the memory to start one or to list
    // it, leave their blocks to the others.
    void Grow(int wanted) {
        try {
            while (static_cast<int>(workers.size()) < wanted)
                workers.emplace_back([this, before = generation] { Work(before); });
        } catch (...) {
        }
    }

    // Runs blocks of the current job until none is left; the lock is held between blocks.
    void TakeBlocks(std::unique_lock<std::mutex>& lock) {
        while (next < count) {
            const int block = next++;
            const std::function<void(int)>& run = *job;
            lock.unlock();
            run(block);
            lock.lock();
            if (--pending == 0) done.notify_all();
        }
    }

    // A thread starts knowing the generation before the step that started it: one that gets going
    // only after that step was handed out still takes its share of it.
    void Work(unsigned long long seen) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
            TakeBlocks(lock);
        }
    }

    std::atomic<bool> taken{false};  // set while a caller's step runs
    std::mutex mutex;  // guards everything below
    std::condition_variable wake, done;
    std::vector<std::thread> workers;
    const std::function<void(int)>* job = nullptr;
    int next = 0, count = 0, pending = 0;
    unsigned long long generation = 0;
    bool stopping = false;
};

// The same, with threads started for this step alone; the blocks of threads that cannot be started,
// whatever the start threw, run here.
void RunOnNewThreads(int blocks, const std::function<void(int)>& run) {
    std::vector<std::thread> workers;
    int started = 1;
    try {
        workers.reserve(blocks - 1);
        for (; started < blocks; ++started) workers.emplace_back(run, started);
    } catch (...) {
    }
    run(0);
    for (int b = started; b < blocks; ++b) run(b);
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

int MachineThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void ParallelRows(int threads, int rows, const std::function<void(int, int)>& block, int minRows) {
    if (rows <= 0) return;
    const int blocks = std::clamp(rows / std::max(1, minRows), 1, std::max(1, threads));
    auto begin = [&](int b) { return static_cast<int>(static_cast<long long>(rows) * b / blocks); };
    if (blocks == 1) {
        block(0, rows);
        return;
    }
    // Only the first failed block's exception is kept, so a step with many blocks asks for no memory
    // beyond its threads.
    std::mutex failureMutex;
    int failedBlock = blocks;
    std::exception_ptr failure;
    const std::function<void(int)> run = [&](int b) {
        try {
            block(begin(b), begin(b + 1));
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (b < failedBlock) {
                failedBlock = b;
                failure = std::current_exception();
            }
        }
    };
    if (!RowThreadPool::Instance().TryRun(blocks, run)) RunOnNewThreads(blocks, run);
    if (failure) std::rethrow_exception(failure);
}
