#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/ring_rows.h"

namespace {

// Rings of every size from none to long, on a coarse lattice: self-crossing, with repeated points
// and horizontal edges, so many queries lie on edges, corners and the rows' borders. The rows must
// answer as the test over the whole ring does, also for a ring across the floats' whole range.
TEST(RingRows, AnswersAsTheWholeRingDoes) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        // Every seventh ring spans more than the largest float, so its height is only a number in
        // double.
        const bool huge = round % 7 == 6;
        const float step = huge ? 6e37f : round % 2 ? 0.1f : 7.0f;
        const float base = huge ? -3e38f : round % 3 ? 0.0f : -4000.0f;
        std::uniform_int_distribution<int> lattice(0, 10);
        std::vector<Point2> ring;
        const int count = round < 4 ? round : 4 + round * round;
        for (int i = 0; i < count; ++i) ring.emplace_back(base + step * lattice(random), base + step * lattice(random));
        const RingRows rows(ring.data(), count);
        std::uniform_int_distribution<int> query(-2, 22);
        std::uniform_real_distribution<float> anywhere(-1.0f, 11.0f);
        for (int q = 0; q < 500; ++q) {
            const Point2 p = q % 2 ? Point2(base + step * 0.5f * query(random), base + step * 0.5f * query(random))
                                   : Point2(base + step * anywhere(random), base + step * anywhere(random));
            ASSERT_EQ(rows.Contains(p), PointInPolygon(p, ring.data(), count))
                << "round " << round << " at " << p.x << ", " << p.y;
        }
    }
    EXPECT_FALSE(RingRows().Contains(Point2(0.0f, 0.0f)));
}

}  // namespace
