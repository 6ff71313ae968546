/*
 * Decides whether one edge is marked: the test functions work out the coplanar, smoothing and
 * material facts from two faces, the Mesh and MNMesh wrappers pull each face's groups or IDs, and
 * EdgePasses combines the switched-on facts by And or Or.
 */
#include "edgemap/edge_conditions.h"

#include <cmath>

bool EdgePasses(const EdgeConditions& c, const EdgeFacts& facts) {
    const bool on[5] = {c.selectedOnly, c.coplanar, c.smooth, c.openEdges, c.matId};
    const bool holds[5] = {facts.selected, facts.coplanar, facts.smooth, facts.open, facts.material};
    bool any = false, all = true, anyOn = false;
    for (int i = 0; i < 5; ++i) {
        if (!on[i]) continue;
        anyOn = true;
        any = any || holds[i];
        all = all && holds[i];
    }
    if (!anyOn) return true;
    // A conditions value other than 0 or 1 fails every edge once any condition is on; with Or,
    // smooth false and material true passes, while And fails.
    return c.conditions == 1 ? any : c.conditions == 0 && all;
}

bool CoplanarTest(float d, float angle) {
    // A d pushed just past 1 by rounding makes acos NaN, so that edge fails rather than counting
    // as coplanar.
    const double a = std::acos(static_cast<double>(d));
    return !std::isnan(a) && static_cast<float>(a) < angle;
}

bool SmoothTest(DWORD group0, DWORD group1, int32_t smoothType) {
    const DWORD shared = group0 & group1;
    if (smoothType == 0) return shared != 0;
    if (smoothType == 1) return shared == 0;
    return false;
}

bool MatIdTest(MtlID m0, MtlID m1, int32_t type, bool range, int32_t id1, int32_t id2) {
    if (!range) {
        if (type == 0) return m0 == m1;
        if (type == 1) return m0 != m1;
        return false;
    }
    // "Difference" with the range on is its own rule, not the negation of "Equals".
    if (type == 0) return (m0 == id1 && m1 == id2) || (m0 == id2 && m1 == id1);
    // With range IDs 1 and 2, m0 = 1 and m1 = 3 passes through the second clause, since 1 ≠ 2 and
    // 3 ≠ 1.
    if (type == 1) return (m0 != id1 && m1 != id2) || (m0 != id2 && m1 != id1);
    return false;
}

Point3 MeshFaceNormal(Mesh& mesh, int face) {
    const Face& f = mesh.faces[face];
    const Point3& a = mesh.getVert(f.v[0]);
    // Callers normalize this themselves before the coplanar test.
    return (mesh.getVert(f.v[1]) - a) ^ (mesh.getVert(f.v[2]) - a);
}

bool MeshSmoothTest(const Face& f0, const Face& f1, int32_t smoothType) {
    return SmoothTest(f0.getSmGroup(), f1.getSmGroup(), smoothType);
}

bool PolySmoothTest(const MNFace& f0, const MNFace& f1, int32_t smoothType) {
    return SmoothTest(f0.smGroup, f1.smGroup, smoothType);
}

bool MeshMatIdTest(Mesh& mesh, int f0, int f1, int32_t type, bool range, int32_t id1, int32_t id2) {
    return MatIdTest(mesh.getFaceMtlIndex(f0), mesh.getFaceMtlIndex(f1), type, range, id1, id2);
}

bool PolyMatIdTest(const MNFace& f0, const MNFace& f1, int32_t type, bool range, int32_t id1, int32_t id2) {
    return MatIdTest(f0.material, f1.material, type, range, id1, id2);
}
