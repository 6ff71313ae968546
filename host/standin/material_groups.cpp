/*
 * Groups the face indices by material ID in one pass, with the IDs kept ascending by the map.
 */
#include "material_groups.h"

std::map<MtlID, std::vector<int>> FacesByMaterial(const Mesh& mesh) {
    std::map<MtlID, std::vector<int>> groups;
    for (int f = 0; f < mesh.numFaces; ++f) groups[mesh.getFaceMtlIndex(f)].push_back(f);
    return groups;
}
