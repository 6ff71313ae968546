// Building an edge cache: the node's object at the build time, its edges tested against the
// map's conditions, the marked ones kept as segments and spread over the grid.
#include <cmath>
#include "core_interface.h"
#include "edgemap/edge_cache.h"
#include "edgemap/gradient_edge.h"
#include "mesh_adjacency.h"
#include "poly_object.h"
#include "tri_object.h"

namespace {

// Fetched on the first build and kept: the core interface lives as long as the host.
Interface* coreInterface() {
    static Interface* ip = GetCOREInterface();
    return ip;
}

// Collects marked segments with their box and the sum of their lengths.
class SegmentCollector {
public:
    explicit SegmentCollector(EdgeCache& c) : cache(c) {}

    void Add(const Point3& a, const Point3& b) {
        cache.segments.push_back({a, b});
        sum += (a - b).Length();
        if (cache.segments.size() == 1) {
            cache.boxMin = cache.boxMax = a;
            UpdateBoxMin(b, cache.boxMin);
            UpdateBoxMax(b, cache.boxMax);
            return;
        }
        UpdateBoxMin(a, cache.boxMin);
        UpdateBoxMin(b, cache.boxMin);
        UpdateBoxMax(a, cache.boxMax);
        UpdateBoxMax(b, cache.boxMax);
    }

    // The cell size from the mean segment length, then the grid.
    void Finish() {
        if (cache.segments.empty()) return;
        cache.cellSize = static_cast<float>(sum / static_cast<double>(cache.segments.size()) * cache.cMult);
        BuildEdgeGrid(cache);
    }

private:
    EdgeCache& cache;
    double sum = 0.0;
};

// The facts of a closed edge from its faces' unit normals and the two faces' tests.
void closedFacts(const EdgeConditions& c, const Point3& n0, const Point3& n1, bool smooth, bool material,
                 EdgeFacts& facts) {
    facts.coplanar = CoplanarTest(n0 % n1, c.angle);
    facts.smooth = smooth;
    facts.material = material;
}

}  // namespace

void MarkMeshEdges(EdgeCache& cache, Mesh& mesh) {
    MeshTempData temp(&mesh);
    const AdjEdgeList* list = temp.AdjEList();
    const EdgeConditions& c = cache.conditions;
    SegmentCollector collect(cache);
    const Face* faces = mesh.faces;
    for (const MEdge& e : list->edges) {
        if (!e.Visible(faces)) continue;
        EdgeFacts facts;
        facts.open = e.f[0] == UNDEFINED || e.f[1] == UNDEFINED;
        facts.selected = e.Selected(faces, mesh.edgeSel);
        if (!facts.open) {
            const int f0 = static_cast<int>(e.f[0]), f1 = static_cast<int>(e.f[1]);
            const bool material =
                MeshMatIdTest(mesh, f0, f1, c.matIdType, c.matIdRange, c.firstRangeId, c.secondRangeId);
            closedFacts(c, Normalize(MeshFaceNormal(mesh, f0)), Normalize(MeshFaceNormal(mesh, f1)),
                        MeshSmoothTest(faces[f0], faces[f1], c.smoothType), material, facts);
        }
        if (EdgePasses(c, facts)) collect.Add(mesh.getVert(e.v[0]), mesh.getVert(e.v[1]));
    }
    collect.Finish();
}

void MarkPolyEdges(EdgeCache& cache, MNMesh& mesh) {
    const EdgeConditions& c = cache.conditions;
    SegmentCollector collect(cache);
    for (int i = 0; i < mesh.ENum(); ++i) {
        const MNEdge* e = mesh.E(i);
        EdgeFacts facts;
        facts.open = e->f1 < 0 || e->f2 < 0;
        facts.selected = e->GetFlag(MN_SEL);
        if (!facts.open) {
            const MNFace& f0 = *mesh.F(e->f1);
            const MNFace& f1 = *mesh.F(e->f2);
            closedFacts(c, mesh.GetFaceNormal(e->f1, true), mesh.GetFaceNormal(e->f2, true),
                        PolySmoothTest(f0, f1, c.smoothType),
                        PolyMatIdTest(f0, f1, c.matIdType, c.matIdRange, c.firstRangeId, c.secondRangeId), facts);
        }
        if (EdgePasses(c, facts)) collect.Add(mesh.V(e->v1)->p, mesh.V(e->v2)->p);
    }
    collect.Finish();
}

std::shared_ptr<EdgeCache> BuildEdgeCache(ULONG handle, const GradientEdge& map, TimeValue t) {
    auto cache = std::make_shared<EdgeCache>();
    cache->nodeHandle = handle;
    INode* node = coreInterface() ? coreInterface()->GetINodeByHandle(handle) : nullptr;
    if (!node) return cache;
    Object* obj = node->EvalWorldState(t).obj;
    if (!obj) return cache;
    cache->object = obj;
    cache->distance = map.Distance();
    cache->conditions = map.Conditions();
    cache->cMult = map.CMult();
    if (obj->IsSubClassOf(polyObjectClassID)) {
        MarkPolyEdges(*cache, static_cast<PolyObject*>(obj)->GetMesh());
    } else if (obj->IsSubClassOf(triObjectClassID)) {
        MarkMeshEdges(*cache, static_cast<TriObject*>(obj)->GetMesh());
    } else if (obj->CanConvertToType(polyObjectClassID)) {
        // Converted at time 0, as the map always has; the converted copy is ours to free once its
        // edges are marked.
        Object* converted = obj->ConvertToType(0, polyObjectClassID);
        if (converted) {
            MarkPolyEdges(*cache, static_cast<PolyObject*>(converted)->GetMesh());
            if (converted != obj) converted->DeleteThis();
        }
    }
    return cache;
}
