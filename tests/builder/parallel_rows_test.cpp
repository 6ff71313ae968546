#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "builder/parallel_rows.h"
#include "tests/address_space_limit.h"

namespace {

struct Split {
    int threads, rows, minRows, blocks;
};

// Every row is worked exactly once, in as many blocks as the thread count and the least rows per
// block allow, and the caller works one of them.
TEST(ParallelRows, CoversEveryRowOnceInTheAllowedNumberOfBlocks) {
    const Split cases[] = {{1, 10, 1, 1}, {8, 1025, 1, 8}, {8, 3, 1, 3}, {0, 5, 1, 1},
                           {8, 100, 30, 3}, {4, 7, 8, 1}, {3, 10, 1, 3}};
    for (const Split& c : cases) {
        std::mutex guard;
        std::vector<int> worked(c.rows);
        std::vector<std::pair<int, int>> blocks;
        bool callerWorked = false;
        const std::thread::id caller = std::this_thread::get_id();
        ParallelRows(c.threads, c.rows, [&](int begin, int end) {
            std::lock_guard<std::mutex> lock(guard);
            blocks.push_back({begin, end});
            for (int r = begin; r < end; ++r) ++worked[r];
            if (std::this_thread::get_id() == caller) callerWorked = true;
        }, c.minRows);
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.rows << " rows, " << c.minRows);
        EXPECT_EQ(static_cast<int>(blocks.size()), c.blocks);
        EXPECT_EQ(worked, std::vector<int>(c.rows, 1));
        EXPECT_TRUE(callerWorked);
    }
}

TEST(ParallelRows, NoRowsRunsNothing) {
    bool ran = false;
    ParallelRows(8, 0, [&](int, int) { ran = true; });
    EXPECT_FALSE(ran);
}

// A failing block does not cut the others short, and its exception reaches the caller.
TEST(ParallelRows, ThrowsAfterEveryBlockEnded) {
    std::atomic<int> finished{0};
    EXPECT_THROW(ParallelRows(4, 40, [&](int begin, int) {
        if (begin == 10) throw std::runtime_error("block failed");
        ++finished;
    }), std::runtime_error);
    EXPECT_EQ(finished, 3);
}

// Threads the pool starts for a step take their share of that very step, however late they get
// going: every block runs at once with the others. A block waits for all to have begun, but never
// for good, so a pool that left its new threads out ends with blocks that never met.
TEST(ParallelRows, ThreadsStartedForAStepWorkIt) {
    constexpr int kBlocks = 6;
    std::atomic<int> begun{0}, met{0};
    ParallelRows(kBlocks, kBlocks, [&](int, int) {
        ++begun;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (begun < kBlocks && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        met += begun == kBlocks;
    });
    EXPECT_EQ(met, kBlocks);
}

// Of several failing blocks, the first in row order is the one the caller hears of, even when the
// others failed earlier. The first block waits a while for them, but never for good: where no
// thread could start, the others run on the caller after it.
TEST(ParallelRows, RethrowsTheFirstFailedBlockInRowOrder) {
    std::atomic<int> failed{0};
    try {
        ParallelRows(4, 40, [&](int begin, int) {
            if (begin == 0) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                while (failed < 3 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            }
            ++failed;
            throw std::runtime_error(std::to_string(begin));
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "0");
    }
}

// The builder's threads serve one step at a time: a step started from inside a block, or from
// another thread while a step runs, still has every row worked once, and steps in a row reuse them.
TEST(ParallelRows, NestedAndSimultaneousStepsEachCoverTheirRows) {
    std::atomic<int> inner{0};
    ParallelRows(4, 4, [&](int, int) {
        ParallelRows(3, 30, [&](int begin, int end) { inner += end - begin; });
    });
    EXPECT_EQ(inner, 4 * 30);
    std::atomic<int> mine{0}, theirs{0};
    auto steps = [](std::atomic<int>& rows) {
        for (int i = 0; i < 50; ++i) ParallelRows(4, 40, [&](int begin, int end) { rows += end - begin; });
    };
    std::thread other(steps, std::ref(theirs));
    steps(mine);
    other.join();
    EXPECT_EQ(mine, 50 * 40);
    EXPECT_EQ(theirs, 50 * 40);
}

// A step started inside a block finds the kept threads busy and starts its own; with the memory held
// short, even the list of those threads cannot be had, and the caller works every block itself.
TEST(ParallelRows, NoMemoryToStartThreadsLeavesTheBlocksToTheCaller) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than any limit would leave";
#else
    // 2^24 threads' handles take 128 MiB, more than the limit leaves.
    constexpr int kBlocks = 1 << 24;
    std::atomic<long long> worked{0};
    bool threw = false;
    ParallelRows(2, 2, [&](int begin, int) {
        if (begin != 0) return;
        AddressSpaceLimit limit(64u << 20);
        ASSERT_TRUE(limit.Held());
        try {
            ParallelRows(kBlocks, kBlocks, [&](int first, int end) { worked += end - first; });
        } catch (...) {
            threw = true;
        }
    });
    EXPECT_FALSE(threw);
    EXPECT_EQ(worked, kBlocks);
#endif
}

}  // namespace
