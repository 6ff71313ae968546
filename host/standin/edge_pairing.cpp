#include "edge_pairing.h"

#include <algorithm>

namespace {
constexpr std::size_t kBucketsAhead = 8;

bool validSide(const FaceSide& s, int numVerts) { return s.a >= 0 && s.b >= 0 && s.a < numVerts && s.b < numVerts; }
}  // namespace

std::vector<PairedEdge> PairFaceSides(const std::vector<FaceSide>& sides, int numVerts, bool oppositeOnly,
                                      std::vector<int>& sideEdge) {
    // Bucket k holds the edges whose lower vertex is k; its room is the number of sides there.
    std::vector<int> start(static_cast<std::size_t>(numVerts) + 1, 0);
    for (const FaceSide& s : sides)
        if (validSide(s, numVerts)) ++start[std::min(s.a, s.b) + 1];
    for (int v = 0; v < numVerts; ++v) start[v + 1] += start[v];
    std::vector<int> filled(numVerts, 0);
    // An entry carries what a match needs, so a search reads no edge; an edge that has its second
    // face gives up its upper vertex and is passed over, its place in the order kept.
    struct Open {
        int hi, from, edge;
    };
    std::vector<Open> bucket(start[numVerts]);

    std::vector<PairedEdge> edges;
    edges.reserve(sides.size() / 2 + 1);
    sideEdge.assign(sides.size(), -1);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Buckets lie scattered over memory far larger than the cache: the one a side a few steps
        // ahead searches is asked for now, so its load overlaps the searches before it.
        if (i + kBucketsAhead < sides.size() && validSide(sides[i + kBucketsAhead], numVerts)) {
            const FaceSide& ahead = sides[i + kBucketsAhead];
            __builtin_prefetch(bucket.data() + start[std::min(ahead.a, ahead.b)]);
        }
        const FaceSide& s = sides[i];
        if (!validSide(s, numVerts)) continue;
        const int lo = std::min(s.a, s.b), hi = std::max(s.a, s.b);
        Open* first = bucket.data() + start[lo];
        Open* last = first + filled[lo];
        // Both ends agree once the upper ones do, so walking it the other way means starting at b.
        Open* match = std::find_if(first, last, [&](const Open& o) { return o.hi == hi && (!oppositeOnly || o.from == s.b); });
        if (match != last) {
            edges[match->edge].f1 = s.face;
            edges[match->edge].side1 = s.side;
            sideEdge[i] = match->edge;
            match->hi = -1;
            continue;
        }
        sideEdge[i] = static_cast<int>(edges.size());
        *last = {hi, s.a, sideEdge[i]};
        ++filled[lo];
        edges.push_back({s.a, s.b, s.face, s.side});
    }
    return edges;
}
