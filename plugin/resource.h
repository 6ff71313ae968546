// Resource IDs of the library, shared by the resource script and the code.
#pragma once

// String table
#define IDS_LIBDESCRIPTION 1
#define IDS_CATEGORY 2
#define IDS_CLASS_NAME 3
#define IDS_PARAMS 4
#define IDS_PARAM 5
#define IDS_SPLINES 6
#define IDS_PLATFORMS 7
#define IDS_INSERT 8
#define IDS_UVWMAP 9
#define IDS_BORDER_CLASS_NAME 10
#define IDS_OUTPUT 200
#define IDS_COORDS 201
#define IDS_ABOUT 202
#define IDS_DISTANCE 203
#define IDS_ANGLE 204
#define IDS_SELECTED_ONLY 205
#define IDS_SMOOTH_GROUP 206
#define IDS_SMOOTH_TYPE 207
#define IDS_MATERIAL_ID 208
#define IDS_MATERIAL_ID_EQ 209
#define IDS_COMPLANAR_FACES 210
#define IDS_CONDITIONS 211
#define IDS_OPEN_EDGES 212
#define IDS_LINEAR 213
#define IDS_EXPONENTIAL 214
#define IDS_GAMMA 215
#define IDS_SOLID 216
#define IDS_NO 217
#define IDS_SIMPLE 218
#define IDS_TRANSPARENT 219
#define IDS_MARKER_COLOR 222
#define IDS_MARKER_MAP 225
#define IDS_C_MULT 226
#define IDS_MATERIAL_ID_RANGE 228
#define IDS_MATERIAL_ID1 230
#define IDS_MATERIAL_ID2 231

// Dialogs: the drape modifier's rollout
#define IDD_DRAPE_PARAM 124

// Dialogs: the terrain object's rollouts
#define IDD_PARAMETERS 125
#define IDD_SPLINES 148
#define IDD_PLATFORMS 149
#define IDD_INSERT 150
#define IDD_UVWMAP 151

// Controls: the drape modifier's button that picks the terrain node
#define IDC_LAND_OBJECT_PICK 1016

// Controls: the edit box and the spinner the host binds to each spinner parameter of a rollout
#define IDC_ITERATIONS_EDIT 1088
#define IDC_ITERATIONS_SPIN 1089
#define IDC_DUMMY_SIZE_EDIT 1090
#define IDC_DUMMY_SIZE_SPIN 1091
#define IDC_SPLINE_ID_EDIT 1119
#define IDC_SPLINE_ID_SPIN 1120
#define IDC_MAPCH_EDIT 1131
#define IDC_MAPCH_SPIN 1132
#define IDC_WIDTH_EDIT 1133
#define IDC_WIDTH_SPIN 1134
#define IDC_GLOBALANGLE_EDIT 1135
#define IDC_GLOBALANGLE_SPIN 1136

// Controls of the "Parameters" rollout
#define IDC_VERSION 2983
#define IDC_GENERATE 253

// Controls of the list rollouts; IDs repeat between rollouts where the controls do the same job
#define IDC_LIST 1179
#define IDC_ADD 1022
#define IDC_REMOVE 1023
#define IDC_UP 1013
#define IDC_DOWN 1014
#define IDC_UPDATE 253
#define IDC_SLOPE_UP_EDIT 1115
#define IDC_SLOPE_UP_SPIN 1116
#define IDC_SLOPE_DOWN_EDIT 1117
#define IDC_SLOPE_DOWN_SPIN 1118
#define IDC_BASE_ID_EDIT 1119
#define IDC_BASE_ID_SPIN 1120
#define IDC_SLOPEUP_ID_EDIT 1121
#define IDC_SLOPEUP_ID_SPIN 1122
#define IDC_SLOPEDOWN_ID_EDIT 1123
#define IDC_SLOPEDOWN_ID_SPIN 1124
#define IDC_INSERT_ID_EDIT 1119
#define IDC_INSERT_ID_SPIN 1120
#define IDC_SET_ID 1121
#define IDC_KEEP 1122
#define IDC_HOLE 1123
#define IDC_SPLIT 1124
#define IDC_MAP_CH_EDIT 1125
#define IDC_MAP_CH_SPIN 1126
#define IDC_UVW_WIDTH_EDIT 1127
#define IDC_UVW_WIDTH_SPIN 1128
#define IDC_UVW_ANGLE_EDIT 1129
#define IDC_UVW_ANGLE_SPIN 1130
#define IDC_UVW_ZONE_EDIT 1137
#define IDC_UVW_ZONE_SPIN 1138

// Dialog and controls of the edge-distance texture map's parameters
#define IDD_GRADIENT_EDGE 101
#define IDC_SELECTED_EDGES 238
#define IDC_SMOOTH_GROUP 239
#define IDC_SMOOTH_EQUALS 240
#define IDC_COMPLANAR 241
#define IDC_SMOOTH_DIFFERENCE 242
#define IDC_CONDITION_AND 243
#define IDC_CONDITION_OR 244
#define IDC_OPEN_EDGES 246
#define IDC_MATID_ON 257
#define IDC_MATID_EQUALS 258
#define IDC_MATID_DIFFERENCE 262
#define IDC_MATID_RANGE 267
#define IDC_DISTANCE_EDIT 295
#define IDC_ANGLE_EDIT 296
#define IDC_C_MULT_EDIT 297
#define IDC_MATID1_EDIT 298
#define IDC_MATID2_EDIT 299
#define IDC_DISTANCE_SPIN 302
#define IDC_ANGLE_SPIN 304
#define IDC_C_MULT_SPIN 306
#define IDC_MATID1_SPIN 307
#define IDC_MATID2_SPIN 308
#define IDC_BASE_MAP_ON 248
#define IDC_WORLD_UNITS 251
#define IDC_TRANSPARENT_MAP_ON 255
#define IDC_RAMP 259
#define IDC_IN_RAMP 275
#define IDC_OUT_RAMP 277
#define IDC_BASE_SWATCH 284
#define IDC_TRANSPARENT_SWATCH 287
#define IDC_BASE_MAP 289
#define IDC_TRANSPARENT_MAP 293
#define IDC_POSITION_EDIT 300
#define IDC_POSITION_SPIN 309
