#include "builder/slope_spread.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "builder/vector_code.h"

namespace {

// One row of a step with dy != 0: targets x0 .. x1 - 1 of dst from src at x - dx. The sources lie
// in another row, so the row is one independent run, done in fixed-width blocks of
// restrict-qualified rows that the compiler vectorises.
template <class Pick>
void StepRow(const float* VECTOR_RESTRICT src, int dx, float* VECTOR_RESTRICT dst, float offset, int x0, int x1,
             Pick pick) {
    int x = x0;
    for (; x + kVectorBlock <= x1; x += kVectorBlock)
        for (int k = 0; k < kVectorBlock; ++k) dst[x + k] = pick(src[x + k - dx] + offset, dst[x + k]);
    for (; x < x1; ++x) dst[x] = pick(src[x - dx] + offset, dst[x]);
}

// Every target takes pick(source + offset, target).
template <class Pick>
void AlongStep(float* grid, int N, float offset, int dx, int dy, Pick pick) {
    if (std::abs(dx) >= N || std::abs(dy) >= N) return;
    const int yFirst = dy >= 1 ? dy : N - 1 + std::min(0, dy);
    const int yLast = dy >= 1 ? N - 1 : 0;
    const int yStep = dy >= 1 ? 1 : -1;
    const int xLo = std::max(0, dx);
    const int xHi = N - 1 + std::min(0, dx);
    for (int y = yFirst;; y += yStep) {
        float* target = grid + static_cast<std::size_t>(y) * N;
        if (dy != 0) {
            StepRow(grid + static_cast<std::size_t>(y - dy) * N, dx, target, offset, xLo, xHi + 1, pick);
        } else if (dx >= 1) {
            for (int x = xLo; x <= xHi; ++x) target[x] = pick(target[x - dx] + offset, target[x]);
        } else {
            for (int x = xHi; x >= xLo; --x) target[x] = pick(target[x - dx] + offset, target[x]);
        }
        if (y == yLast) break;
    }
}

}  // namespace

void SpreadFillAlongStep(float* grid, int N, float cost, int dx, int dy) {
    AlongStep(grid, N, -cost, dx, dy, [](float c, float t) { return c > t ? c : t; });
}

void SpreadCutAlongStep(float* grid, int N, float cost, int dx, int dy) {
    AlongStep(grid, N, cost, dx, dy, [](float c, float t) { return c < t ? c : t; });
}
