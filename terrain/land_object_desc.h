#pragma once
// The terrain object's class descriptor and parameter-block descriptor, static for the module's life.
#include "class_desc.h"

class ClassDesc2;

class LandObject;

ClassDesc2* GetLandObjectDesc();
ParamBlockDesc2* GetLandParamBlockDesc();
// Hands the object being edited to the rollouts' dialog procedures before they open.
void SetRolloutsObject(LandObject* obj);

inline constexpr Class_ID LAND_OBJECT_CLASS_ID(0x14ec440d, 0x700c139b);
