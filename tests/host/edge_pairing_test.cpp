#include <gtest/gtest.h>

#include <vector>

#include "edge_pairing.h"

namespace {

// Five faces over the one edge 0-1, then a side off the mesh: each side joins the earliest edge
// still open to it, and an edge with its second face takes no third.
TEST(PairFaceSides, SidesJoinTheEarliestOpenEdge) {
    const std::vector<FaceSide> sides = {{0, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 2, 0}, {1, 0, 3, 0}, {1, 0, 4, 0}, {0, 7, 5, 0}};
    struct Case {
        bool oppositeOnly;
        std::vector<int> sideEdge;
        std::vector<int> secondFace;  // per edge
    };
    for (const Case& c : {Case{true, {0, 1, 0, 1, 2, -1}, {2, 3, -1}}, Case{false, {0, 0, 1, 1, 2, -1}, {1, 3, -1}}}) {
        std::vector<int> sideEdge;
        const std::vector<PairedEdge> edges = PairFaceSides(sides, 2, c.oppositeOnly, sideEdge);
        EXPECT_EQ(sideEdge, c.sideEdge) << "opposite only " << c.oppositeOnly;
        ASSERT_EQ(edges.size(), c.secondFace.size()) << "opposite only " << c.oppositeOnly;
        for (std::size_t e = 0; e < edges.size(); ++e) {
            EXPECT_EQ(edges[e].f1, c.secondFace[e]) << "opposite only " << c.oppositeOnly << ", edge " << e;
            // Each edge runs the way its first face walks it.
            EXPECT_EQ(edges[e].v0, sides[edges[e].f0].a);
        }
    }
}

}  // namespace
