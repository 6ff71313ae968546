#pragma once
// Points and constraint segments made into a planar straight-line graph that the triangulation
// library takes whole. Its own segment insertion computes crossing points in rounded arithmetic and
// ends the process when the rounding leaves it parallel segments to cross; here every test is
// exact, on integer coordinates, so the graph it is handed holds nothing for it to resolve.
#include <vector>

struct PlanarSegments {
    std::vector<double> xy;    // two coordinates per point
    std::vector<int> ends;     // two point indices per segment
    std::vector<int> markers;  // one per segment
};

// Rewrites the graph so that no two points coincide, no segment has zero length, no two segments
// cross or overlap and no point lies inside a segment. The tests work on a grid of 2^30 steps
// across the largest magnitude (a power of two, so a float of the upper magnitudes lies on it);
// points that fall on one grid point become one, and those that end a segment move onto the grid
// (the others keep their places). Each crossing adds its point, rounded to the grid; every segment is split at each point on
// it; segments that join the same two points become one, with the larger marker, so that a
// segment asked to be cut stays cut where another runs along it. The points keep their order, the
// first of equal ones standing for all, and crossing points follow them. Rounding a crossing point
// bends its segments slightly, so the search repeats on the pieces; pieces that still need a split
// after a few rounds, or once a round finds more places to split than a memory budget allows, are
// left out.
// False when a coordinate is not finite or fewer than three points remain that are not all on one
// line: the library refuses such input. Throws std::bad_alloc.
bool MakePlanar(PlanarSegments& graph);
