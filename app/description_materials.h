#pragma once
// The material of one node of a scene description:
//   "material": {"diffuse": [r, g, b], "bump_amount": 1, "diffuse_map": MAP, "bump_map": MAP}
// every key optional; a MAP is {"class": "<texture map class name>", "params": {...}, "markers":
// [...]}, its parameters set by internal name as for objects, its ramp markers (for the
// edge-distance map) as description_ramp.h reads them.
#include <string>
#include "json_values.h"

class Mtl;

// Makes the host's standard material with its maps; nobody owns it yet. False with the reason
// when the entry is malformed, names a class that is no texture map, or a parameter is refused.
bool MakeMaterial(const Json& desc, Mtl*& made, std::string& error);
