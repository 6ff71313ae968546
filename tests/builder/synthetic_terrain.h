#pragma once
// Height grids made by hand for the metric and mesher stages, as the fit and the platforms would
// leave them, and the mesher's growth run as the build runs it.
#include <cmath>
#include <functional>

#include "builder/surface_builder.h"

namespace synthetic {

using HeightFunction = std::function<float(float x, float y)>;
using IdFunction = std::function<int(float x, float y)>;

// Gives the builder an n x n grid of cell spacing from origin, heights and IDs taken from the
// functions at each node's offset from origin. The builder is marked built so that it frees the
// grids itself.
inline void FillGrid(SurfaceBuilder& b, int n, float cell, Point2 origin, const HeightFunction& height,
                     const IdFunction& id = [](float, float) { return 1; }) {
    b.nodeCount = n;
    b.cell = cell;
    b.origin = origin;
    b.extent = cell * static_cast<float>(n - 1);
    b.heights = new float[n * n];
    b.ids = new int[n * n];
    for (int iy = 0; iy < n; ++iy) {
        for (int ix = 0; ix < n; ++ix) {
            const float x = cell * static_cast<float>(ix);
            const float y = cell * static_cast<float>(iy);
            b.heights[iy * n + ix] = height(x, y);
            b.ids[iy * n + ix] = id(x, y);
        }
    }
    b.built = true;
}

// Grows the point and triangle set from a ready metric, as the build does without a cancel.
inline void GrowMesh(SurfaceBuilder& b) {
    if (!b.InitFront()) return;
    while (b.GrowStep()) {
    }
    b.SmoothLabels();
    b.SmoothLabels();
}

// Terrains over the square [0, size] x [0, size].

// Rolling hills: a few smooth bumps of different widths.
inline HeightFunction Hills(float size) {
    return [size](float x, float y) {
        auto bump = [size](float x, float y, float cx, float cy, float r, float h) {
            const float dx = (x - cx * size) / (r * size);
            const float dy = (y - cy * size) / (r * size);
            return h * size * std::exp(-(dx * dx + dy * dy));
        };
        return bump(x, y, 0.3f, 0.35f, 0.2f, 0.15f) + bump(x, y, 0.7f, 0.6f, 0.25f, 0.1f) +
               bump(x, y, 0.5f, 0.8f, 0.1f, 0.05f);
    };
}

// A ridge with a sharp crest running diagonally, falling off linearly on both sides.
inline HeightFunction Ridge(float size) {
    return [size](float x, float y) {
        const float across = std::fabs((x - y) / std::sqrt(2.0f));
        return std::fmax(0.0f, 0.3f * size - 0.8f * across);
    };
}

// Terraces: three flat platforms at different heights with sloped banks, on a gentle plane.
inline HeightFunction Terraces(float size) {
    return [size](float x, float y) {
        float h = 0.02f * x;
        auto platform = [&](float cx, float cy, float half, float top) {
            const float d = std::fmax(std::fabs(x - cx * size), std::fabs(y - cy * size)) - half * size;
            const float bank = top * size - std::fmax(0.0f, d) * 1.5f;
            h = std::fmax(h, bank);
        };
        platform(0.25f, 0.3f, 0.1f, 0.08f);
        platform(0.7f, 0.35f, 0.08f, 0.15f);
        platform(0.5f, 0.75f, 0.12f, 0.05f);
        return h;
    };
}

// The platform tops of Terraces carry IDs 2, 3 and 4; the rest keeps 1.
inline IdFunction TerraceIds(float size) {
    return [size](float x, float y) {
        auto on = [&](float cx, float cy, float half) {
            return std::fmax(std::fabs(x - cx * size), std::fabs(y - cy * size)) <= half * size;
        };
        if (on(0.25f, 0.3f, 0.1f)) return 2;
        if (on(0.7f, 0.35f, 0.08f)) return 3;
        if (on(0.5f, 0.75f, 0.12f)) return 4;
        return 1;
    };
}

}  // namespace synthetic
