#pragma once
// The edge-distance texture map's class descriptor and parameter-block descriptor, static for
// the module's life.
#include "class_desc.h"

ClassDesc2* GetGradientEdgeDesc();
ParamBlockDesc2* GetGradientEdgeBlockDesc();
