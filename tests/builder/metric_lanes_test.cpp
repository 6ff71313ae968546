// The metric's per-node arithmetic run on vectors of nodes must give each node the bits the single
// float form gives it, over ordinary values and the ones that take other paths: zeros of both signs,
// infinities, not-a-number, flat and vertical tensors. A not-a-number only has to stay one: which
// operand's sign and payload a product of two of them keeps depends on the order the compiler
// puts them in, which neither form fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "builder/metric_lanes.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// count values: a spread of ordinary ones with the special values mixed in.
std::vector<float> Values(size_t count, unsigned seed) {
    const float special[] = {0.0f, -0.0f, kInf, -kInf, kNaN, 1e-30f, -1e30f, 4.0f, 1.0f};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-20.0f, 20.0f);
    std::vector<float> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = rng() % 4 == 0 ? special[rng() % 9] : dist(rng);
    return v;
}

void ExpectSameBits(float vectorForm, float floatForm, size_t node, const char* what) {
    if (std::isnan(vectorForm) && std::isnan(floatForm)) return;
    EXPECT_EQ(std::memcmp(&vectorForm, &floatForm, sizeof(float)), 0)
        << what << " of node " << node << ": " << vectorForm << " on lanes, " << floatForm << " alone";
}

// Nodes taken kFloatLanes at a time and one at a time.
constexpr size_t kNodes = 64 * kFloatLanes;

TEST(MetricLanes, ClampStretchStretchAndTakeMatchTheFloatForm) {
    std::array<std::vector<float>, 4> m;
    for (unsigned p = 0; p < 4; ++p) m[p] = Values(kNodes, p + 1);
    // Matrices whose determinant is -0, zero, singular, diagonal, and one that only bends along x.
    const float fixed[][4] = {{-0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                              {4.0f, 0.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 0.0f, 0.0f}};
    for (size_t k = 0; k < std::size(fixed); ++k)
        for (int p = 0; p < 4; ++p) m[p][k] = fixed[k][p];
    const std::vector<float> second = Values(2 * kNodes, 9);
    const Point2 dir(0.8314696f, 0.5555702f);
    for (size_t i = 0; i < kNodes; i += kFloatLanes) {
        FloatLanes lanes[4], s, x, y;
        for (int p = 0; p < 4; ++p) LoadLanes(m[p].data() + i, lanes[p]);
        const FloatLanes stretch = StretchLanes(lanes[0], lanes[1], lanes[2], lanes[3], dir);
        ClampStretchLanes(lanes[0], lanes[1], lanes[2], lanes[3], 0.7f);
        LoadLanes(second.data() + i, x);
        LoadLanes(second.data() + kNodes + i, y);
        s = stretch;
        TakeFartherLanes(s, dir, x, y);
        float got[7][kFloatLanes];
        for (int p = 0; p < 4; ++p) StoreLanes(got[p], lanes[p]);
        StoreLanes(got[4], stretch);
        StoreLanes(got[5], x);
        StoreLanes(got[6], y);
        for (size_t l = 0; l < kFloatLanes; ++l) {
            const size_t node = i + l;
            float a = m[0][node], b = m[1][node], c = m[2][node], d = m[3][node];
            const float one = StretchLanes(a, b, c, d, dir);
            ClampStretchLanes(a, b, c, d, 0.7f);
            float sx = second[node], sy = second[kNodes + node];
            TakeFartherLanes(one, dir, sx, sy);
            const float want[7] = {a, b, c, d, one, sx, sy};
            const char* names[7] = {"clamped r0.x", "clamped r0.y", "clamped r1.x", "clamped r1.y",
                                    "stretch", "second row x", "second row y"};
            for (int k = 0; k < 7; ++k) ExpectSameBits(got[k][l], want[k], node, names[k]);
        }
    }
}

TEST(MetricLanes, CurvatureMatchesTheFloatForm) {
    // Three rows of heights; some rows are flat or hold a single spike, as terraces and steps do.
    std::array<std::vector<float>, 3> rows;
    for (unsigned r = 0; r < 3; ++r) rows[r] = Values(kNodes + 2, 20 + r);
    for (size_t k = 0; k < 8; ++k) rows[0][k] = rows[1][k] = rows[2][k] = 5.0f;
    for (size_t i = 0; i < kNodes; i += kFloatLanes) {
        FloatLanes t[4];
        CurvatureLanes(rows[0].data() + i, rows[1].data() + i, rows[2].data() + i, 2.5f, t);
        float got[4][kFloatLanes];
        for (int p = 0; p < 4; ++p) StoreLanes(got[p], t[p]);
        for (size_t l = 0; l < kFloatLanes; ++l) {
            float want[4];
            CurvatureLanes(rows[0].data() + i + l, rows[1].data() + i + l, rows[2].data() + i + l, 2.5f, want);
            for (int p = 0; p < 4; ++p) ExpectSameBits(got[p][l], want[p], i + l, "tensor");
        }
    }
}

// Each loop on lanes, its row finished by single floats, against the loop on single floats alone,
// over a row of whole lanes and a tail: on FloatLanes, and on wide lanes where the processor has them.
TEST(MetricLanes, SpansMatchTheFloatForm) {
    constexpr size_t kRow = 8 * 16 + 3;
    const Point2 dir(0.8314696f, 0.5555702f);
    using Planes = std::array<std::vector<float>, 4>;
    auto planes = [](unsigned seed) {
        Planes p;
        for (unsigned k = 0; k < 4; ++k) p[k] = Values(kRow, seed + k);
        return p;
    };
    auto pointers = [](Planes& p) {
        return std::array<float*, 4>{p[0].data(), p[1].data(), p[2].data(), p[3].data()};
    };
    auto expectSame = [](const std::vector<float>& lanesForm, const std::vector<float>& floatForm,
                         const char* what) {
        for (size_t i = 0; i < kRow; ++i) ExpectSameBits(lanesForm[i], floatForm[i], i, what);
    };

    // Three rows of heights, the first nodes flat; the second rows of the metric start where some
    // whole lanes of nodes keep them.
    const size_t n = kRow + 2;
    std::vector<float> heights = Values(3 * n, 40);
    for (size_t r = 0; r < 3; ++r) std::fill_n(heights.begin() + r * n, 10, 5.0f);
    Planes tensor = planes(60);
    const std::array<float*, 4> t = pointers(tensor);
    const std::vector<float> grid = Values(kRow, 70);
    std::vector<float> startX = Values(kRow, 71), startY = Values(kRow, 72);
    std::fill_n(startY.begin() + 16, 16, 1e30f);

    struct Forms {
        Planes tensor;
        std::vector<float> stretch, x, y;
    };
    auto run = [&](auto curvature, auto stretch, auto take) {
        Forms f{planes(50), std::vector<float>(kRow), startX, startY};
        const std::array<float*, 4> out = pointers(f.tensor);
        CurvatureSpan<float>(heights.data() + n, n, 2.5f, out.data(), 0,
                             curvature(heights.data() + n, n, 2.5f, out.data(), size_t{0}), kRow);
        StretchSpan<float>(t.data(), dir, f.stretch.data(), stretch(t.data(), dir, f.stretch.data()), kRow);
        TakeFartherSpan<float>(grid.data(), dir, f.x.data(), f.y.data(),
                               take(grid.data(), dir, f.x.data(), f.y.data()), kRow);
        return f;
    };
    auto none = [](auto&&...) { return size_t{0}; };
    const Forms floatForm = run(none, none, none);
    auto expectForm = [&](const Forms& lanes) {
        for (int p = 0; p < 4; ++p) expectSame(lanes.tensor[p], floatForm.tensor[p], "tensor");
        expectSame(lanes.stretch, floatForm.stretch, "stretch");
        expectSame(lanes.x, floatForm.x, "second row x");
        expectSame(lanes.y, floatForm.y, "second row y");
    };
    expectForm(run([](auto... a) { return CurvatureSpan<FloatLanes>(a..., size_t{0}, kRow); },
                   [](auto... a) { return StretchSpan<FloatLanes>(a..., size_t{0}, kRow); },
                   [](auto... a) { return TakeFartherSpan<FloatLanes>(a..., size_t{0}, kRow); }));
#if ORVALIS_WIDE_LANES
    if (!HasWideLanes()) return;
    expectForm(run([](auto... a) { return wide::CurvatureSpan<WideLanes>(a..., size_t{0}, kRow); },
                   [](auto... a) { return wide::StretchSpan<WideLanes>(a..., size_t{0}, kRow); },
                   [](auto... a) { return wide::TakeFartherSpan<WideLanes>(a..., size_t{0}, kRow); }));
#endif
}

}  // namespace
