#include "edge_pairing.h"

#include <algorithm>

namespace {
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
    std::vector<int> bucket(start[numVerts]);

    std::vector<PairedEdge> edges;
    edges.reserve(sides.size() / 2 + 1);
    sideEdge.assign(sides.size(), -1);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const FaceSide& s = sides[i];
        if (!validSide(s, numVerts)) continue;
        int lo = std::min(s.a, s.b), hi = std::max(s.a, s.b);
        int* first = bucket.data() + start[lo];
        int* last = first + filled[lo];
        int* match = std::find_if(first, last, [&](int e) {
            const PairedEdge& edge = edges[e];
            if (edge.f1 >= 0 || std::max(edge.v0, edge.v1) != hi || std::min(edge.v0, edge.v1) != lo) return false;
            return !oppositeOnly || (edge.v0 == s.b && edge.v1 == s.a);
        });
        if (match != last) {
            edges[*match].f1 = s.face;
            edges[*match].side1 = s.side;
            sideEdge[i] = *match;
            continue;
        }
        sideEdge[i] = static_cast<int>(edges.size());
        *last = sideEdge[i];
        ++filled[lo];
        edges.push_back({s.a, s.b, s.face, s.side});
    }
    return edges;
}
