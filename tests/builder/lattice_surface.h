#pragma once
// A grown square as the mesher would leave it, for the mesh output's tests and its fuzz harness:
// a lattice of points 2 apart, two triangles per cell, labelled 3 on the left and 4 on the right
// with a stepped border near x = 5, over a tilted height grid; and insert records from plain lists.
#include <ostream>
#include <utility>
#include <vector>

#include "builder/surface_builder.h"
#include "synthetic_terrain.h"
#include "terrain/land_params.h"

namespace lattice {

constexpr int kBaseId = 5;

inline float Height(float x, float y) { return 0.5f * x + 0.25f * y; }

// A lattice of cells x cells squares of side 2 from the origin.
inline void FillLattice(SurfaceBuilder& b, int cells) {
    synthetic::FillGrid(b, 2 * cells + 1, 1.0f, Point2(0.0f, 0.0f), Height);
    b.baseId = kBaseId;
    // The mesher's arrays grow from the room the start fan made.
    b.pointCapacity = 40;
    b.points = new MesherPoint[b.pointCapacity];
    b.triangleCapacity = 50;
    b.triangles = new MesherTriangle[b.triangleCapacity];
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) b.AddPoint(Point2(2.0f * i, 2.0f * j));
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int p = j * (cells + 1) + i;
            const int label = i < 2 || (i == 2 && j % 2 == 0) ? 3 : 4;
            b.AddTriangle(p, p + 1, p + cells + 2, label);
            b.AddTriangle(p, p + cells + 2, p + cells + 1, label);
        }
    }
}

struct InsertSpec {
    std::vector<Point2> points;
    int id = 1;
    bool closed = true;
    int type = insert_keep;
    bool split = false;
};

inline void PrintTo(const InsertSpec& spec, std::ostream* os) { *os << spec.points.size() << " points"; }

inline void AddTo(SurfaceBuilder& b, const InsertSpec& spec) {
    InsertPolyline record(static_cast<int>(spec.points.size()), spec.id, spec.closed, spec.type, spec.split);
    for (size_t j = 0; j < spec.points.size(); ++j) record.points[j] = spec.points[j];
    b.AddInsert(std::move(record));
}

}  // namespace lattice
