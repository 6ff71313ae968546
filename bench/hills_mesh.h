#pragma once
// Rolling hills on a grid of cells x cells squares of side `cell`, whose inner vertices are moved
// off the grid, as a grown mesh's would be, split along alternating diagonals: a terrain-like mesh
// of 2 x cells x cells faces for the benchmarks that query one.
#include <cmath>
#include <random>

#include "mesh.h"

inline void FillHillsMesh(Mesh& m, int cells, float cell) {
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> jitter(-0.3f * cell, 0.3f * cell);
    const int side = cells + 1;
    m.setNumVerts(side * side);
    for (int iy = 0; iy < side; ++iy)
        for (int ix = 0; ix < side; ++ix) {
            const bool inner = ix > 0 && iy > 0 && ix < cells && iy < cells;
            const float x = float(ix) * cell + (inner ? jitter(rng) : 0.0f);
            const float y = float(iy) * cell + (inner ? jitter(rng) : 0.0f);
            const float z = 40.0f * std::sin(x * 0.01f) * std::cos(y * 0.013f) + 0.002f * x * y;
            m.setVert(iy * side + ix, x, y, z);
        }
    m.setNumFaces(2 * cells * cells);
    for (int iy = 0; iy < cells; ++iy)
        for (int ix = 0; ix < cells; ++ix) {
            const int a = iy * side + ix, f = 2 * (iy * cells + ix);
            if ((ix + iy) & 1) {
                m.faces[f].setVerts(a, a + 1, a + side + 1);
                m.faces[f + 1].setVerts(a, a + side + 1, a + side);
            } else {
                m.faces[f].setVerts(a, a + 1, a + side);
                m.faces[f + 1].setVerts(a + 1, a + side + 1, a + side);
            }
        }
}
