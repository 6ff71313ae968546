#pragma once
// Parameter IDs of the terrain object's block; list entries are table indices 0 to kListSize - 1.
#include "param_block2.h"

enum LandParam : ParamID {
    pb_spline_node = 0,
    pb_spline_id = 1,
    pb_platform_node = 2,
    pb_slope_up = 3,
    pb_slope_down = 4,
    pb_platform_id = 5,
    pb_slopeup_id = 6,
    pb_slopedown_id = 7,
    pb_iterations = 8,
    pb_dummy_size = 9,
    pb_insert_node = 10,
    pb_insert_id = 11,
    pb_insert_type = 12,
    pb_insert_split = 13,
    pb_uvw_node = 14,
    pb_map_ch = 15,
    pb_uvw_width = 16,
    pb_uvw_angle = 17,
    pb_mapch = 18,
    pb_width = 19,
    pb_globalangle = 20,
    pb_uvw_zone = 21,
};

constexpr BlockID land_params = 0;
constexpr int kListSize = 200;

// Kinds of an insert entry.
enum InsertType { insert_keep = 0, insert_set_id = 1, insert_hole = 2 };
