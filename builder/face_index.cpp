#include "builder/face_index.h"

#include <new>
#include <utility>
#include <vector>

#include "builder/parallel_rows.h"
#include "builder/vector_code.h"

namespace {

// Below this depth a node splits while it holds more faces than its depth, which bounds both the
// descent of a query and the faces it evaluates at the leaf.
constexpr int kMaxDepth = 16;

// The top levels of a large tree build their four children at once, each on a thread of its own:
// subtrees share nothing but the patches they read, so the tree is the one a single thread builds.
constexpr int kParallelDepth = 2;
constexpr int kParallelFaces = 4096;
// Below this many faces a thread of its own costs more than it saves.
constexpr int kFacesPerThread = 2048;

// Deep in the tree a node's faces lie scattered over the patch array: the sweep asks for the patch
// this many faces ahead, so its loads overlap the tests of the faces before it.
constexpr int kPatchesAhead = 6;

// Asks for both cache lines a patch may span.
void PrefetchPatch(const FacePatch* patch) {
    PrefetchForRead(patch);
    PrefetchForRead(reinterpret_cast<const char*>(patch) + sizeof(FacePatch) - 1);
}

// Runs block(begin, end) over 0 .. count - 1 in contiguous blocks, one a processor, but none under
// kFacesPerThread faces.
void ForFacesOnThreads(int count, const std::function<void(int, int)>& block) {
    ParallelRows(MachineThreads(), count, block, kFacesPerThread);
}

}  // namespace

FaceQuadNode::FaceQuadNode(FBox2 nodeBox, int count, std::unique_ptr<FacePatch*[]> list, int depth)
    : box(nodeBox), centre((nodeBox.pmin + nodeBox.pmax) * 0.5f) {
    if (!(count > depth && depth < kMaxDepth)) {
        faceCount = count;
        faces = std::move(list);
        return;
    }
    const Point2 dp = (box.pmax - box.pmin) * 0.5f;
    FBox2 childBox[4];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            FBox2& child = childBox[2 * i + j];
            child.pmin = box.pmin + Point2(j * dp.x, i * dp.y);
            child.pmax = child.pmin + dp;
        }
    }
    // One sweep over the list settles every child for a face while its patch is at hand: bit c of
    // a face's mask says it overlaps child c.
    const std::unique_ptr<unsigned char[]> masks(new unsigned char[count]);
    int childCount[4] = {0, 0, 0, 0};
    // The children's corners are nine shared grid points unless the halving overflowed.
    const float xs[3] = {childBox[0].pmin.x, childBox[0].pmax.x, childBox[1].pmax.x};
    const float ys[3] = {childBox[0].pmin.y, childBox[0].pmax.y, childBox[2].pmax.y};
    bool onGrid = true;
    for (int c = 0; c < 4; ++c) {
        const int j = c & 1, i = c >> 1;
        onGrid = onGrid && childBox[c].pmin == Point2(xs[j], ys[i]) && childBox[c].pmax == Point2(xs[j + 1], ys[i + 1]);
    }
    auto sweep = [&](int begin, int end) {
        for (int f = begin; f < end; ++f) {
            if (f + kPatchesAhead < end) PrefetchPatch(list[f + kPatchesAhead]);
            unsigned mask = 0;
            if (onGrid) mask = list[f]->OverlapsQuarters(xs, ys);
            else
                for (int c = 0; c < 4; ++c) mask |= list[f]->OverlapsBox(childBox[c]) ? 1u << c : 0u;
            masks[f] = static_cast<unsigned char>(mask);
        }
    };
    const bool onThreads = depth < kParallelDepth && count >= kParallelFaces;
    // A face's mask is its own, so the top levels share the sweep out among the threads.
    if (onThreads) ForFacesOnThreads(count, sweep);
    else sweep(0, count);
    for (int f = 0; f < count; ++f)
        for (int c = 0; c < 4; ++c) childCount[c] += (masks[f] >> c) & 1;
    auto buildChild = [&](int c) {
        const int n = childCount[c];
        // Each list gets exactly its own length: the leaves' lists make up much of the tree, and
        // the less room they take, the fewer cache lines a query touches.
        std::unique_ptr<FacePatch*[]> overlapping(new FacePatch*[n]);
        int k = 0;
        for (int f = 0; f < count; ++f)
            if (masks[f] & (1 << c)) overlapping[k++] = list[f];
        // A child that keeps every face of its node would split the same way again, level after
        // level: faces stacked over one spot would grow the tree towards 4^16 nodes. It stays a
        // leaf instead, and answers nearly, not always, as the deeper leaves it stands for. Those
        // would hold only the faces of its list that the overlap test finds in their smaller
        // boxes, and a face that reaches into such a box only within rounding of its edge can be
        // found outside it and still contain a point there. At such a point, within rounding of a
        // split line, the deeper leaf answers another face's height, or none, where this leaf also
        // hears that face: on meshes made to meet split lines, a few tens of queries in a million.
        const int childDepth = n == count ? kMaxDepth : depth + 1;
        children[c] = std::make_unique<FaceQuadNode>(childBox[c], n, std::move(overlapping), childDepth);
    };
    if (onThreads) {
        ParallelRows(4, 4, [&](int begin, int end) {
            for (int c = begin; c < end; ++c) buildChild(c);
        });
    } else {
        for (int c = 0; c < 4; ++c) buildChild(c);
    }
}

void FaceQuadNode::Query(Point2 p, float& height) const {
    const FaceQuadNode* node = this;
    while (node->children[0]) {
        // A point on a centre line belongs to the lower half.
        const int child = (p.x > node->centre.x ? 1 : 0) + (p.y > node->centre.y ? 2 : 0);
        node = node->children[child].get();
    }
    for (int f = 0; f < node->faceCount; ++f) node->faces[f]->Eval(p, height);
}

void MeshFaceIndex::Clear() {
    patches.reset();
    root.reset();
    lookup.Clear();
}

MeshFaceIndex& MeshFaceIndex::operator=(MeshFaceIndex&& other) noexcept {
    if (this == &other) return *this;
    root = std::move(other.root);
    patches = std::move(other.patches);
    faceCount = other.faceCount;
    lookup = std::move(other.lookup);
    other.Clear();
    return *this;
}

void MeshFaceIndex::Build(Mesh& mesh) {
    if (root) Clear();
    try {
        BuildFrom(mesh);
    } catch (const std::bad_alloc&) {
        Clear();
    }
}

void MeshFaceIndex::BuildFrom(Mesh& mesh) {
    faceCount = mesh.getNumFaces();
    const int vertCount = mesh.getNumVerts();
    std::vector<Point3> faceNormals(faceCount);
    std::unique_ptr<Point3[]> normals(new Point3[vertCount]);
    patches.reset(new FacePatch[faceCount]);
    std::unique_ptr<FacePatch*[]> list(new FacePatch*[faceCount]);
    ForFacesOnThreads(faceCount, [&](int begin, int end) {
        for (int f = begin; f < end; ++f) {
            const DWORD* v = mesh.faces[f].v;
            const Point3& a = mesh.verts[v[0]];
            faceNormals[f] = Normalize((mesh.verts[v[1]] - a) ^ (mesh.verts[v[2]] - a));
        }
    });
    // Each vertex gets the plain sum of its faces' unit normals, added in face order: only the
    // ratios of a normal's parts enter a patch, so it is not normalised again.
    for (int f = 0; f < faceCount; ++f) {
        const DWORD* v = mesh.faces[f].v;
        for (int c = 0; c < 3; ++c) normals[v[c]] += faceNormals[f];
    }
    ForFacesOnThreads(faceCount, [&](int begin, int end) {
        for (int f = begin; f < end; ++f) {
            const DWORD* v = mesh.faces[f].v;
            patches[f].Init(mesh.verts[v[0]], mesh.verts[v[1]], mesh.verts[v[2]], normals[v[0]], normals[v[1]],
                            normals[v[2]]);
            list[f] = &patches[f];
        }
    });
    normals.reset();
    FBox2 box;
    for (int i = 0; i < vertCount; ++i) box += Point2(mesh.verts[i].x, mesh.verts[i].y);
    root = std::make_unique<FaceQuadNode>(box, faceCount, std::move(list), 0);
    lookup.Build(*root, patches.get(), faceCount);
}

void MeshFaceIndex::HeightAt(Point2 p, float& height) const {
    if (!patches) return;
    if (lookup.Built()) lookup.HeightAt(p, height);
    else root->Query(p, height);
}
