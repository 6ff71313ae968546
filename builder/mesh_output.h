#pragma once
// Lookups over the terrain mesh that the mesh output uses.
#include <vector>

class Mesh;

// Finds face sides by their ends. Each side (3 x face + j, corner j to corner j + 1) is listed under
// the lower of its two vertices, in side order, so the first listed side that joins a pair is the
// first a scan of every face would meet.
class MeshSideIndex {
public:
    // Indexes the mesh's sides as they are now. Throws std::bad_alloc when the lists cannot be had.
    explicit MeshSideIndex(Mesh& mesh);
    // The edge 3 x face + j of the first side that joins a and b in either direction; -1 when none does.
    int Find(int a, int b) const;

private:
    std::vector<int> start;  // one list per vertex, and its end
    std::vector<int> sides;
    std::vector<int> others;  // the side's higher vertex
};
