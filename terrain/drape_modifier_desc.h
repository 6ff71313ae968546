#pragma once
// The drape modifier's class descriptor and parameter-block descriptor, static for the module's life.
#include "class_desc.h"

ClassDesc2* GetOrvalisDesc();
ParamBlockDesc2* GetOrvalisParamBlockDesc();

inline constexpr Class_ID ORVALIS_CLASS_ID(0x14292e5e, 0x16395a25);

// The block's ID and its one parameter: the terrain node to drape onto.
enum OrvalisParam : ParamID { orvalis_params = 0, pb_land_object = 0 };
