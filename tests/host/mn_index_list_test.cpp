#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "mn_index_list.h"

namespace {

std::vector<int> items(const MNIndexList& list) { return std::vector<int>(list.begin(), list.end()); }

std::vector<int> firstNumbers(int n, int from = 10) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
}

// The sizes around the change from the list's own words to the heap, going both ways: the items
// kept across a change of size, copies and moves that leave both sides whole, and the zeros resize
// adds.
TEST(MNIndexList, KeepsItsItemsAcrossTheInlineLimit) {
    const int sizes[] = {0, 2, 3, 4, 9};
    for (int from : sizes) {
        for (int to : sizes) {
            MNIndexList list;
            for (int v : firstNumbers(from)) list.push_back(v);
            ASSERT_EQ(items(list), firstNumbers(from)) << from;

            const MNIndexList copy = list;
            MNIndexList moved = std::move(list);
            // A list left by a move takes new items.
            list.assign(to, 7);
            EXPECT_EQ(items(copy), firstNumbers(from)) << from << " -> " << to;
            EXPECT_EQ(items(moved), firstNumbers(from)) << from << " -> " << to;
            EXPECT_EQ(items(list), std::vector<int>(to, 7)) << from << " -> " << to;

            moved.resize(to);
            std::vector<int> expected = firstNumbers(std::min(from, to));
            expected.resize(to, 0);
            EXPECT_EQ(items(moved), expected) << from << " -> " << to;

            MNIndexList assigned;
            assigned = copy;
            assigned = moved;
            EXPECT_EQ(assigned, moved) << from << " -> " << to;
            EXPECT_EQ(assigned == copy, from == to) << from << " -> " << to;
        }
    }
}

// Items a resize adds are zeros even where the list held other items before it shrank.
TEST(MNIndexList, GrowingAfterAShrinkAddsZeros) {
    for (int full : {3, 9}) {
        for (int kept : {0, 1, 2}) {
            MNIndexList list;
            list.assign(full, 5);
            list.resize(kept);
            list.resize(full);
            std::vector<int> expected(kept, 5);
            expected.resize(full, 0);
            EXPECT_EQ(items(list), expected) << full << " -> " << kept;
        }
    }
}

}  // namespace
