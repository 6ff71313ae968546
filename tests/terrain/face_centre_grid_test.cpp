#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "builder/grid_helpers.h"
#include "terrain/face_centre_grid.h"

namespace {

// The faces the grid hands over whose centres lie in the zone, against a test of every centre:
// the index may visit more, never miss one. Zones and centres on a coarse lattice put many centres
// exactly on zone edges and corners, where a cell boundary's rounding would drop them.
TEST(FaceCentreGrid, FindsExactlyTheCentresEveryZoneHolds) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> lattice(-4, 24);
    std::uniform_real_distribution<float> anywhere(-6.0f, 26.0f);
    for (int round = 0; round < 40; ++round) {
        const int faces = 1 + round * 13;
        std::vector<Point2> centres(faces);
        std::vector<char> live(faces, 1);
        const float step = round % 2 ? 0.5f : 1.0f / 3.0f;
        for (int f = 0; f < faces; ++f) {
            centres[f] = Point2(lattice(rng) * step, lattice(rng) * step);
            live[f] = f % 5 != 3;
        }
        for (int z = 0; z < 30; ++z) {
            Point2 zone[4];
            for (Point2& c : zone)
                c = z % 3 ? Point2(lattice(rng) * step, lattice(rng) * step) : Point2(anywhere(rng), anywhere(rng));
            // A centre right on a corner of an off-lattice zone.
            if (z % 3 == 0) centres[z % faces] = zone[z % 4];
            const FaceCentreGrid probed(centres.data(), live);
            Point2 lo = zone[0], hi = zone[0];
            for (const Point2& c : zone) {
                lo = Point2(std::min(lo.x, c.x), std::min(lo.y, c.y));
                hi = Point2(std::max(hi.x, c.x), std::max(hi.y, c.y));
            }
            std::set<int> expected, found;
            for (int f = 0; f < faces; ++f)
                if (live[f] && PointInPolygon(centres[f], zone, 4)) expected.insert(f);
            std::vector<int> visits;
            probed.ForEachNear(lo, hi, [&](int f) {
                visits.push_back(f);
                if (PointInPolygon(centres[f], zone, 4)) found.insert(f);
            });
            ASSERT_EQ(found, expected) << "round " << round << " zone " << z;
            ASSERT_EQ(std::set<int>(visits.begin(), visits.end()).size(), visits.size()) << "a face visited twice";
            for (int f : visits) ASSERT_TRUE(live[f]) << "a dead face visited";
        }
    }
}

// Centres all on one line or one point still spread over the grid's cells or share one.
TEST(FaceCentreGrid, DegenerateSpreads) {
    for (const Point2 along : {Point2(1.0f, 0.0f), Point2(0.0f, 1.0f), Point2(0.0f, 0.0f)}) {
        std::vector<Point2> centres;
        for (int f = 0; f < 50; ++f) centres.push_back(Point2(3.0f + along.x * f, -2.0f + along.y * f));
        const FaceCentreGrid grid(centres.data(), std::vector<char>(centres.size(), 1));
        std::set<int> found;
        const Point2 lo(3.0f + along.x * 10, -2.0f + along.y * 10), hi(3.0f + along.x * 20, -2.0f + along.y * 20);
        grid.ForEachNear(lo, hi, [&](int f) {
            if (centres[f].x >= lo.x && centres[f].x <= hi.x && centres[f].y >= lo.y && centres[f].y <= hi.y)
                found.insert(f);
        });
        EXPECT_EQ(found.size(), along == Point2(0.0f, 0.0f) ? 50u : 11u);
    }
}

}  // namespace
