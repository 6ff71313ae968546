#pragma once
// The face index's tree laid out for its queries. The splits of the top levels sit in two small
// tables; a path through them names a cell, and the cell names the faces of the leaf the walk
// reaches. Every face's query data, its frame and control heights, fills one cache line, laid out
// in the order the leaves name the faces, a face again where its last copy lies too far back, so
// the faces of a leaf lie within 32 lines of each other and the cell names them by a first face and
// a mask. A random query so waits for the cell and then for the faces' lines together, with no
// branch on what they hold.
#include <cstdint>
#include <memory>
#include <vector>

#include "builder/face_patch.h"
#include "matrix2.h"
#include "point2.h"

class FaceQuadNode;

class FaceLookup {
public:
    // Lays out the tree under root, whose leaves point into patches (faceCount of them). False, with
    // the lookup left empty, when memory runs short.
    bool Build(const FaceQuadNode& root, const FacePatch* patches, int faceCount);
    void Clear();
    bool Built() const { return cells != nullptr; }
    // As FaceQuadNode::Query on the root the lookup was built from.
    void HeightAt(Point2 p, float& height) const;

private:
    // The leaf of the faces base + k for every bit k of mask. A mask of 0 sends the walk to
    // refs[base] instead: a node below the table, or a leaf whose faces lie too far apart.
    struct Cell {
        std::uint32_t base = 0;
        std::uint32_t mask = 0;
    };
    // A leaf's run of face numbers in runs, or (count kNode) the node nodes[first].
    struct Ref {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    static constexpr std::uint32_t kNode = ~std::uint32_t(0);
    // How far apart, in the lookup's order, the faces of a leaf may lie for its cell to name them.
    static constexpr std::uint32_t kWindow = 32;
    struct Node {
        Point2 centre;
        Cell children[4];
    };
    // What FacePatch::Eval reads, under the same names, in one cache line.
    struct alignas(64) Face {
        Matrix2 frame;
        float z0, e01, e02, e10, m, e20, z1, e12, e21, z2;
    };

    int levels = 0;
    // The splits of level l, listed by the halves chosen above it: xSplits[2^l - 1 + x choices].
    std::unique_ptr<float[]> xSplits, ySplits;
    // cells[(y choices << levels) | x choices].
    std::unique_ptr<Cell[]> cells;
    std::vector<Ref> refs;
    std::vector<Node> nodes;
    std::vector<std::uint32_t> runs;
    std::unique_ptr<Face[]> faces;
    // The mesh face of each of faces: a leaf's faces come out of face order, and of those that
    // cover the point the one latest in face order answers, as in the leaf's list.
    std::vector<std::uint32_t> meshFaces;
};
