#pragma once
// The host's texture-coordinate mapper. The stand-in offers the planar kind: a point is taken
// through the mapper's transform, its x and y become u and v (flipped when asked, moved by half
// so the unit square around the origin covers 0 to 1, then multiplied by the tiles), w is 0.
#include <vector>
#include "matrix3.h"
#include <windows.h>

using UVVert = Point3;

constexpr int MAP_PLANAR = 0;

class UVWMapper {
public:
    int type = MAP_PLANAR;
    int cap = 0;
    float utile = 1.0f, vtile = 1.0f, wtile = 1.0f;
    int uflip = 0, vflip = 0, wflip = 0;
    Matrix3 tm;

    UVWMapper() = default;
    UVWMapper(int type, const Matrix3& tm, int cap = 0, float utile = 1.0f, float vtile = 1.0f, float wtile = 1.0f,
              int uflip = 0, int vflip = 0, int wflip = 0);

    UVVert MapPoint(const Point3& p) const;
};

// Appends the mapped coordinates of every vertex marked in `used` (position(v) gives its place)
// to mapVerts and returns, per vertex, the index of its new map vertex (-1 for the unmarked
// ones). The mesh and the poly mesh map their faces' corners through it, so corners at one
// vertex share one map vertex.
template <class Position>
std::vector<int> AppendMappedVerts(const UVWMapper& mapper, const std::vector<char>& used, Position position,
                                   std::vector<UVVert>& mapVerts) {
    std::vector<int> index(used.size(), -1);
    for (std::size_t v = 0; v < used.size(); ++v) {
        if (!used[v]) continue;
        index[v] = static_cast<int>(mapVerts.size());
        mapVerts.push_back(mapper.MapPoint(position(static_cast<int>(v))));
    }
    return index;
}
