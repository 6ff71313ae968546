#pragma once
// The terrain's height under a point: every face of the mesh as a smooth patch, found through a
// quadtree of boxes. The index keeps its own copy of what it needs, so it answers for the mesh of
// its last build until the next one.
#include <memory>

#include "builder/face_index_lookup.h"
#include "builder/face_patch.h"
#include "builder/grid_helpers.h"
#include "mesh.h"
#include "point2.h"

// One box of the tree. An inner node has four children (index = 1 for the upper half in x + 2 for
// the upper half in y) and no faces; a leaf lists the patches that overlap its box.
class FaceQuadNode {
public:
    // Builds the node and its whole subtree from the faces in list, which it takes over. Throws
    // std::bad_alloc when the tree cannot be had.
    FaceQuadNode(FBox2 box, int faceCount, std::unique_ptr<FacePatch*[]> list, int depth);

    // Every patch of the reached leaf that contains p writes, the last in list order winning.
    void Query(Point2 p, float& height) const;

    std::unique_ptr<FaceQuadNode> children[4];
    FBox2 box;
    Point2 centre;
    int faceCount = 0;
    std::unique_ptr<FacePatch*[]> faces;
};

class MeshFaceIndex {
public:
    MeshFaceIndex() = default;
    ~MeshFaceIndex() { Clear(); }
    MeshFaceIndex(const MeshFaceIndex&) = delete;
    MeshFaceIndex& operator=(const MeshFaceIndex&) = delete;
    // Takes the other's tree and patches, leaving it empty; cannot fail.
    MeshFaceIndex& operator=(MeshFaceIndex&& other) noexcept;

    // Empties the index; the face count stays that of the last build.
    void Clear();
    // When memory runs short the index stays empty and answers as for an empty mesh.
    void Build(Mesh& mesh);
    // False while empty, also after a build that ran short of memory.
    bool Built() const { return root != nullptr; }
    // Writes the surface height at p when a patch covers p; otherwise leaves height as it was.
    void HeightAt(Point2 p, float& height) const;

    // The faces of the mesh at the last build, also once cleared or left empty by a failed build.
    int FaceCount() const { return faceCount; }
    // One patch per face, in face order; null while the index is empty.
    const FacePatch* Patches() const { return patches.get(); }
    const FaceQuadNode* Root() const { return root.get(); }

private:
    // Build's work; throws std::bad_alloc when memory runs short.
    void BuildFrom(Mesh& mesh);

    int faceCount = 0;
    std::unique_ptr<FacePatch[]> patches;
    std::unique_ptr<FaceQuadNode> root;
    // The tree laid out for queries; without room for it queries walk from the root. Its walk
    // takes the tree's comparisons in the tree's order, so the answer is the tree's.
    FaceLookup lookup;
};
