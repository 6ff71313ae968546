#pragma once
// The terrain object's class descriptor and parameter-block descriptor, static for the module's life.
#include "class_desc.h"

class ClassDesc2;

ClassDesc2* GetLandObjectDesc();
ParamBlockDesc2* GetLandParamBlockDesc();

inline constexpr Class_ID LAND_OBJECT_CLASS_ID(0x14ec440d, 0x700c139b);
