#pragma once
// The faces of a mesh sorted by material ID, as the exporters write them: one group, or one
// primitive, per ID the faces use.
#include <map>
#include <vector>
#include "mesh.h"

// Face indices by 0-based material ID, in face order within each ID; IDs no face uses are absent.
std::map<MtlID, std::vector<int>> FacesByMaterial(const Mesh& mesh);
