#pragma once
// Pairs the sides of faces into edges, for the mesh's adjacency list and the poly mesh's edges.
// Sides are taken in the order given; a side joins the earliest edge over the same two vertices
// that has no second face yet (and, when asked, was walked the other way), else it starts a new
// edge. Expected time is linear: sides are bucketed by their lower vertex.
#include <vector>

struct FaceSide {
    int a, b;  // from vertex a to vertex b
    int face;
    int side;  // index of the side within its face
};

struct PairedEdge {
    int v0, v1;  // as the first face walks it
    int f0, side0;
    int f1 = -1, side1 = -1;  // -1: open edge
};

// Returns the edges in order of their first side; sideEdge[i] gets the edge of sides[i], or -1
// for a side whose vertices lie outside 0 .. numVerts - 1.
std::vector<PairedEdge> PairFaceSides(const std::vector<FaceSide>& sides, int numVerts, bool oppositeOnly,
                                      std::vector<int>& sideEdge);
