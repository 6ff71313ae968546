#pragma once
// Descriptors of the host's own object classes, so scenes can hold and reload them.
#include <vector>
#include "class_desc.h"

std::vector<ClassDesc*> HostClassDescs();
