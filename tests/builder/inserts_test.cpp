/*
 * Tests the builder's insert list. AddInsert appends a polyline record, returns its index and
 * grows the array by half its capacity when full. CollectInserts reads a parameter block's insert
 * entries in slot order and turns each shape node into a record of world x, y points. Empty slots
 * and entries whose node is not a shape give no record, and points that are not finite are
 * dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "builder/surface_builder.h"
#include "builder_scene.h"

namespace {

// Record k of the list holds k + 1 points whose x is its own index k, so a record that lost or
// swapped its array while the list grew shows.
InsertPolyline NumberedRecord(int k) {
    InsertPolyline record(k + 1, k, 0, 0, 0);
    // Point j of record k is (k, j), so both the owning record and the position within it can be
    // checked later.
    for (int j = 0; j <= k; ++j) record.points[j] = Point2(static_cast<float>(k), static_cast<float>(j));
    return record;
}

TEST(InsertList, GrowsByHalfAndEveryRecordKeepsItsPoints) {
    SurfaceBuilder b;
    b.built = true;  // so that Clear frees the list
    std::vector<int> capacities;
    for (int k = 0; k < 23; ++k) {
        EXPECT_EQ(b.AddInsert(NumberedRecord(k)), k);
        // Records a capacity only when it changes, which gives the sequence of growth steps.
        if (capacities.empty() || capacities.back() != b.insertCapacity) capacities.push_back(b.insertCapacity);
    }
    // Each growth adds half the capacity, truncated: 10 → 15 → 22 (from 22.5) → 33. The 23rd
    // record overflows 22, so the list ends at 33.
    EXPECT_EQ(capacities, (std::vector<int>{10, 15, 22, 33}));
    ASSERT_EQ(b.insertCount, 23);
    for (int k = 0; k < 23; ++k) {
        ASSERT_EQ(b.inserts[k].count, k + 1);
        EXPECT_EQ(b.inserts[k].id, k);
        for (int j = 0; j <= k; ++j) EXPECT_EQ(b.inserts[k].points[j], Point2(float(k), float(j)));
    }
}

class CollectInserts : public scene::SceneTest {
protected:
    // Writes all four insert parameters at table index i, so tests can leave gaps between entries.
    void SetEntry(int i, INode* node, int id, int type, int split) {
        block->SetValue(pb_insert_node, 0, node, i);
        block->SetValue(pb_insert_id, 0, id, i);
        block->SetValue(pb_insert_type, 0, type, i);
        block->SetValue(pb_insert_split, 0, split, i);
    }
    SurfaceBuilder b;
};

TEST_F(CollectInserts, EachEntryGivesItsOwnFieldsAndWorldPoints) {
    INode* square = scene::AddSpline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    Matrix3 shift(1);
    shift.SetTrans(Point3(10.0f, 20.0f, 5.0f));
    square->SetNodeTM(0, shift);
    INode* line = scene::AddSpline({{1, 1, 0}, {2, 3, 0}});
    SetEntry(0, square, 4, insert_set_id, 0);
    // Slot 3 follows the empty slots 1 and 2. Records still come out packed, in slot order.
    SetEntry(3, line, 9, insert_hole, 7);
    // A mesh is no shape: its entry is skipped.
    SetEntry(5, scene::AddRectangle(0, 0, 1, 1, 0), 2, insert_hole, 1);
    b.built = true;
    EXPECT_TRUE(b.CollectInserts(block));

    ASSERT_EQ(b.insertCount, 2);
    // The two records fit in the first allocation of 10, so the list never grew.
    EXPECT_EQ(b.insertCapacity, 10);
    const InsertPolyline& first = b.inserts[0];
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.type, insert_set_id);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.split, 0);
    // Corner (4, 4) moved by the node's translation (10, 20) gives (14, 24). The translation's z
    // of 5 is dropped.
    EXPECT_EQ(first.points[2], Point2(14.0f, 24.0f));
    const InsertPolyline& second = b.inserts[1];
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.id, 9);
    EXPECT_EQ(second.type, insert_hole);
    EXPECT_EQ(second.closed, 0);
    // The entry's split value of 7 is stored as 1.
    EXPECT_EQ(second.split, 1);
    EXPECT_EQ(second.points[1], Point2(2.0f, 3.0f));
}

TEST_F(CollectInserts, LeavesNonFinitePointsOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SetEntry(0, scene::AddSpline({{0.0f, 0.0f, 0.0f}, {nan, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {3.0f, inf, 0.0f}, {4.0f, 4.0f, 0.0f}}), 1, 0, 0);
    b.built = true;
    b.CollectInserts(block);
    ASSERT_EQ(b.insertCount, 1);
    // Of the five points, the NaN x (point 1) and the infinite y (point 3) are dropped. The other
    // three keep their order.
    ASSERT_EQ(b.inserts[0].count, 3);
    EXPECT_EQ(b.inserts[0].points[0], Point2(0.0f, 0.0f));
    EXPECT_EQ(b.inserts[0].points[1], Point2(2.0f, 2.0f));
    EXPECT_EQ(b.inserts[0].points[2], Point2(4.0f, 4.0f));
}

}  // namespace
