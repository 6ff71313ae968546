#pragma once
// Identities of the edge-distance texture map: class, parameter IDs, references and scene-file
// chunks. Parameter IDs are stored in scene files: never renumber them.
#include <windows.h>
#include "host_types.h"

inline constexpr Class_ID GRADIENT_EDGE_CLASS_ID(0x51dc051a, 0x866d966f);

enum GradientEdgeParam : short {
    ge_distance = 0,
    ge_angle = 1,
    ge_selection_only = 2,
    ge_smooth = 3,
    ge_smooth_eq = 4,
    ge_complanar = 5,
    ge_conditions = 6,
    ge_open_edges = 7,
    ge_coords = 8,
    ge_marker_map = 9,
    ge_output = 10,
    ge_matid = 11,
    ge_matid_eq = 12,
    ge_c_mult = 13,
    ge_matid_range = 14,
    ge_matid1 = 15,
    ge_matid2 = 16,
};

// The parameter block's ID.
constexpr short ge_params = 0;
// The parameter map of the "Parameters" rollout.
constexpr short ge_params_map = 0;

// References: three fixed ones, then two per ramp marker i (3 + 2i its base map, 4 + 2i its
// transparent map).
constexpr int GE_REF_UVGEN = 0;
constexpr int GE_REF_PBLOCK = 1;
constexpr int GE_REF_OUTPUT = 2;
constexpr int GE_REF_FIRST_MARKER_MAP = 3;

// Scene-file chunks of the texture map.
constexpr USHORT GE_MTLBASE_CHUNK = 0x4000;
constexpr USHORT GE_MARKERS_CHUNK = 0x4001;
