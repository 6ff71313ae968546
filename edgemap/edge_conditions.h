#pragma once
// Which mesh edges the texture map marks: the switches of its parameter block, and the tests of
// one edge between two faces (a face index of -1, or UNDEFINED, meaning no face on that side).
#include <cstdint>
#include "mesh.h"
#include "mn_mesh.h"

// The map's copied condition parameters, as every edge cache keeps them from its build.
struct EdgeConditions {
    float angle = 0.0f;       // coplanarity limit, radians
    bool selectedOnly = false;
    bool openEdges = false;
    bool smooth = false;
    int32_t smoothType = 1;   // 0 equals, 1 difference
    bool matId = false;
    int32_t matIdType = 1;    // 0 equals, 1 difference
    bool coplanar = false;
    int32_t conditions = 1;   // 0 And, 1 Or
    bool matIdRange = false;
    int32_t firstRangeId = 0;   // 0-based
    int32_t secondRangeId = 0;  // 0-based
};

// What one edge is, for the five conditions; coplanar, smooth and material are false on an open
// edge.
struct EdgeFacts {
    bool open = false;
    bool selected = false;
    bool coplanar = false;
    bool smooth = false;
    bool material = false;
};

// With no condition switched on every edge passes; otherwise Or passes an edge when any switched-on
// condition holds, And when all of them do.
bool EdgePasses(const EdgeConditions& c, const EdgeFacts& facts);

// The two unit normals' dot product d passes when acos(d), taken in double precision, is below
// the angle; a d outside -1 to 1 gives no angle and fails.
bool CoplanarTest(float d, float angle);
// The smoothing groups share a bit (type 0) or share none (type 1); any other type fails.
bool SmoothTest(DWORD group0, DWORD group1, int32_t smoothType);
// Material IDs m0 and m1 (0-based) against the type and, when the range is on, the two range IDs.
bool MatIdTest(MtlID m0, MtlID m1, int32_t type, bool range, int32_t id1, int32_t id2);

// (B - A) x (C - A) of the face's corners, not unit length.
Point3 MeshFaceNormal(Mesh& mesh, int face);
bool MeshSmoothTest(const Face& f0, const Face& f1, int32_t smoothType);
bool PolySmoothTest(const MNFace& f0, const MNFace& f1, int32_t smoothType);
bool MeshMatIdTest(Mesh& mesh, int f0, int f1, int32_t type, bool range, int32_t id1, int32_t id2);
bool PolyMatIdTest(const MNFace& f0, const MNFace& f1, int32_t type, bool range, int32_t id1, int32_t id2);
