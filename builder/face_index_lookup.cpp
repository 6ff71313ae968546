#include "builder/face_index_lookup.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <vector>

#include "builder/face_index.h"
#include "builder/parallel_rows.h"
#include "builder/vector_code.h"

namespace {

// At most two cells a face and 4^kMaxLevels cells in all: deep enough that most walks end in the cell,
// small enough that the table stays in the caches beside the faces.
constexpr int kMaxLevels = 10;

// Below this many faces a thread of its own costs more than it saves.
constexpr int kFacesPerThread = 4096;

}  // namespace

void FaceLookup::Clear() {
    levels = 0;
    xSplits.reset();
    ySplits.reset();
    cells.reset();
    refs = {};
    nodes = {};
    runs = {};
    faces.reset();
    meshFaces = {};
}

bool FaceLookup::Build(const FaceQuadNode& root, const FacePatch* patches, int faceCount) {
    Clear();
    int depth = 0;
    while (depth < kMaxLevels && (std::int64_t(4) << (2 * depth)) <= 2 * std::int64_t(faceCount)) ++depth;
    const std::size_t side = std::size_t(1) << depth;
    try {
        std::unique_ptr<float[]> xs(new float[side]), ys(new float[side]);
        std::unique_ptr<Cell[]> cellTable(new Cell[side * side]);
        // refs[0] is the leaf without faces.
        std::vector<Ref> refList(1);
        std::vector<Node> nodeList;
        std::vector<std::uint32_t> runList;
        // The mesh face of each lookup face, and the latest lookup face of each mesh face (kNode
        // while no leaf has named it).
        std::vector<std::uint32_t> order;
        std::vector<std::uint32_t> latest(faceCount, kNode);
        order.reserve(faceCount);
        auto faceOf = [&](const FaceQuadNode& leaf, int f) {
            return static_cast<std::uint32_t>(leaf.faces[f] - patches);
        };
        auto append = [&](std::uint32_t face) {
            latest[face] = static_cast<std::uint32_t>(order.size());
            order.push_back(face);
        };
        auto refCell = [&](Ref ref) {
            refList.push_back(ref);
            return Cell{static_cast<std::uint32_t>(refList.size() - 1), 0};
        };
        auto placeLeaf = [&](const FaceQuadNode& leaf) -> Cell {
            const int count = leaf.faceCount;
            if (count == 0) return Cell{0, 0};
            if (count > int(kWindow)) {
                for (int f = 0; f < count; ++f)
                    if (latest[faceOf(leaf, f)] == kNode) append(faceOf(leaf, f));
                const Ref run{static_cast<std::uint32_t>(runList.size()), static_cast<std::uint32_t>(count)};
                for (int f = 0; f < count; ++f) runList.push_back(latest[faceOf(leaf, f)]);
                return refCell(run);
            }
            // Faces first named here join the end, and so does a copy of a face named too far back,
            // so the whole leaf lies within the last kWindow faces.
            const std::size_t end = order.size() + count;
            const std::size_t keepFrom = end - std::min<std::size_t>(end, kWindow);
            for (int f = 0; f < count; ++f)
                if (latest[faceOf(leaf, f)] == kNode || latest[faceOf(leaf, f)] < keepFrom)
                    append(faceOf(leaf, f));
            const std::size_t windowStart = order.size() - std::min<std::size_t>(order.size(), kWindow);
            Cell cell{static_cast<std::uint32_t>(windowStart), 0};
            for (int f = 0; f < count; ++f) cell.mask |= 1u << (latest[faceOf(leaf, f)] - cell.base);
            return cell;
        };
        auto place = [&](auto& self, const FaceQuadNode& node) -> Cell {
            if (!node.children[0]) return placeLeaf(node);
            const std::size_t at = nodeList.size();
            nodeList.push_back(Node{node.centre, {}});
            for (int c = 0; c < 4; ++c) {
                const Cell child = self(self, *node.children[c]);
                nodeList[at].children[c] = child;
            }
            return refCell(Ref{static_cast<std::uint32_t>(at), kNode});
        };
        // A split no node of the tree has is never compared: every walk through it ended at a leaf.
        std::fill(xs.get(), xs.get() + side, 0.0f);
        std::fill(ys.get(), ys.get() + side, 0.0f);
        auto visit = [&](auto& self, const FaceQuadNode& node, int level, std::size_t xc,
                         std::size_t yc) -> void {
            if (level == depth || !node.children[0]) {
                // Every cell under this node's choices ends here.
                const Cell cell = place(place, node);
                const int spread = depth - level;
                for (std::size_t y = yc << spread; y < (yc + 1) << spread; ++y)
                    std::fill_n(cellTable.get() + ((y << depth) | (xc << spread)), std::size_t(1) << spread,
                                cell);
                return;
            }
            xs[(std::size_t(1) << level) - 1 + xc] = node.centre.x;
            ys[(std::size_t(1) << level) - 1 + yc] = node.centre.y;
            for (int c = 0; c < 4; ++c)
                self(self, *node.children[c], level + 1, 2 * xc + (c & 1), 2 * yc + (c >> 1));
        };
        visit(visit, root, 0, 0, 0);
        // Every count must fit an int, so every number fits its 32 bits below the nodes' mark.
        const std::size_t most = std::max({order.size(), runList.size(), nodeList.size(), refList.size()});
        if (most > std::size_t(std::numeric_limits<int>::max())) return false;
        std::unique_ptr<Face[]> faceTable(new Face[order.size()]);
        ParallelRows(MachineThreads(), static_cast<int>(order.size()), [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const FacePatch& patch = patches[order[i]];
                faceTable[i] = Face{patch.frame, patch.z0, patch.e01, patch.e02, patch.e10, patch.m,
                                    patch.e20, patch.z1, patch.e12, patch.e21, patch.z2};
            }
        }, kFacesPerThread);
        levels = depth;
        xSplits = std::move(xs);
        ySplits = std::move(ys);
        cells = std::move(cellTable);
        refs = std::move(refList);
        nodes = std::move(nodeList);
        runs = std::move(runList);
        faces = std::move(faceTable);
        meshFaces = std::move(order);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void FaceLookup::HeightAt(Point2 p, float& height) const {
    std::size_t xc = 0, yc = 0;
    for (int level = 0; level < levels; ++level) {
        // A point on a centre line belongs to the lower half, as in the walk.
        xc = 2 * xc + (p.x > xSplits[(std::size_t(1) << level) - 1 + xc] ? 1 : 0);
        yc = 2 * yc + (p.y > ySplits[(std::size_t(1) << level) - 1 + yc] ? 1 : 0);
    }
    float h = height;
    // The faces come in the lookup's order: a face answers only when it lies after the last one that
    // did in face order, so of the faces that cover p the latest in face order wins, as in the leaf.
    std::uint32_t next = 0;
    auto offer = [&](std::uint32_t i) {
        float value;
        const bool take = PatchHeight(faces[i], p, value) & (meshFaces[i] >= next);
        h = PickByMask(take, value, h);
        next ^= (next ^ (meshFaces[i] + 1)) & (0u - std::uint32_t(take));
    };
    Cell cell = cells[(yc << levels) | xc];
    while (cell.mask == 0) {
        const Ref& ref = refs[cell.base];
        if (ref.count != kNode) {
            for (std::uint32_t k = 0; k < ref.count; ++k) offer(runs[ref.first + k]);
            height = h;
            return;
        }
        const Node& node = nodes[ref.first];
        cell = node.children[(p.x > node.centre.x ? 1 : 0) + (p.y > node.centre.y ? 2 : 0)];
    }
    // The tests of the first faces would fill the processor's window before it reached the loads of
    // the last ones: all of the leaf's lines are asked for first, so they arrive together.
    for (std::uint32_t mask = cell.mask; mask != 0; mask &= mask - 1)
        PrefetchForRead(&faces[cell.base + std::countr_zero(mask)]);
    for (std::uint32_t mask = cell.mask; mask != 0; mask &= mask - 1)
        offer(cell.base + std::countr_zero(mask));
    height = h;
}
