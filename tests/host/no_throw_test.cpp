// The builder and the terrain object allocate through these helpers inside host callbacks: every
// way an allocation can fail must come back as null, never as an exception.
#include "no_throw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

// Fails the way a constructor does when its own allocation cannot be met.
struct NeedsMoreThanThereIs {
    NeedsMoreThanThereIs() { throw std::bad_alloc(); }
};

struct Pair {
    Pair(int a, int b) : sum(a + b) {}
    int sum;
};

TEST(NoThrow, FailuresAreNullAndSuccessesOwnTheirObjects) {
    // A count whose byte size overflows is refused before any allocator runs.
    EXPECT_EQ(NewArrayNoThrow<std::uint64_t>(SIZE_MAX / 2), nullptr);
    EXPECT_EQ(NewArrayNoThrow<NeedsMoreThanThereIs>(3), nullptr);
    EXPECT_EQ(NewNoThrow<NeedsMoreThanThereIs>(), nullptr);

    const std::unique_ptr<Pair> pair = NewNoThrow<Pair>(2, 5);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->sum, 7);
    const std::unique_ptr<int[]> ints = NewArrayNoThrow<int>(4);
    ASSERT_NE(ints, nullptr);
    ints[3] = 1;  // the sanitiser build checks that all four are there
}

// An element whose copy cannot get the memory it needs.
struct CopyNeedsMoreThanThereIs {
    CopyNeedsMoreThanThereIs() = default;
    CopyNeedsMoreThanThereIs(const CopyNeedsMoreThanThereIs&) { throw std::bad_alloc(); }
};

TEST(NoThrow, AppendReportsFailureAndKeepsTheItems) {
    std::vector<CopyNeedsMoreThanThereIs> items;
    items.reserve(8);  // no reallocation later, so only the new element's copy can fail
    items.emplace_back();
    items.emplace_back();
    EXPECT_FALSE(AppendNoThrow(items, CopyNeedsMoreThanThereIs()));
    EXPECT_EQ(items.size(), 2u);

    std::vector<int> ints{1};
    EXPECT_TRUE(AppendNoThrow(ints, 4));
    EXPECT_EQ(ints, (std::vector<int>{1, 4}));
}

}  // namespace
