// The builder's speed code against its plain form. The library is built with the vector code (on
// this machine its row loops run the widest build the processor has); the same sources are compiled
// a second time below with ORVALIS_PLAIN_VECTOR_CODE, into namespace plain, as a compiler without
// the extensions would build them. Both must give the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/parallel_rows.h"
#include "builder/slope_spread.h"
#include "no_throw.h"

// Everything the two sources include is included above, so their second inclusion adds nothing to
// namespace plain but their own code.
#define ORVALIS_PLAIN_VECTOR_CODE
namespace plain {
#include "builder/grid_helpers.cpp"
#include "builder/slope_spread.cpp"
static_assert(!ORVALIS_VECTOR_EXTENSIONS, "the plain copy must be built without the extensions");
}  // namespace plain

namespace {

std::vector<float> RandomGrid(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-50.0f, 50.0f);
    std::vector<float> g(static_cast<std::size_t>(n) * n);
    for (float& v : g) v = dist(rng);
    return g;
}

void ExpectSameBits(const std::vector<float>& built, const std::vector<float>& plainForm, int n) {
    ASSERT_EQ(built.size(), plainForm.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        ASSERT_EQ(std::memcmp(&built[i], &plainForm[i], sizeof(float)), 0)
            << "node (" << i % n << ", " << i / n << ") of " << n << " x " << n << ": " << built[i] << " built, "
            << plainForm[i] << " plain";
    }
}

// Sizes below one block of a row loop, just past it, with a partial last block, and wider than a
// segment of the slope limit's lanes.
constexpr int kSizes[] = {3, 5, 34, 35, 67, 130, 600, 1100};

TEST(PlainVectorCode, SmoothingGivesTheSameBits) {
    for (int n : kSizes) {
        std::vector<float> built = RandomGrid(n, 3u * n);
        std::vector<float> plainForm = built;
        // Several passes, so that values rounded differently once would also feed the next pass.
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_TRUE(SmoothHeightGrid(built.data(), n));
            ASSERT_TRUE(plain::SmoothHeightGrid(plainForm.data(), n, 1));
        }
        ExpectSameBits(built, plainForm, n);
    }
}

TEST(PlainVectorCode, SlopeLimitGivesTheSameBits) {
    for (int n : kSizes) {
        std::vector<float> built = RandomGrid(n, 5u * n);
        for (std::size_t i = 0; i < built.size(); i += 3) built[i] = std::numeric_limits<float>::infinity();
        std::vector<float> plainForm = built;
        LimitSlopeGrid(n, 0.3f, built.data());
        plain::LimitSlopeGrid(n, 0.3f, plainForm.data());
        ExpectSameBits(built, plainForm, n);
    }
}

// Every step of up to eight nodes each way, fill and cut, over grids where most nodes are not yet
// reached by any platform.
TEST(PlainVectorCode, SlopeSpreadingGivesTheSameBits) {
    for (int n : {5, 40, 131}) {
        std::vector<float> fill = RandomGrid(n, 7u * n);
        std::vector<float> cut = fill;
        for (std::size_t i = 0; i < fill.size(); ++i) {
            if (i % 5 != 0) {
                fill[i] = -1e30f;
                cut[i] = 1e30f;
            }
        }
        std::vector<float> plainFill = fill;
        std::vector<float> plainCut = cut;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                const float cost = std::sqrt(static_cast<float>(dx * dx + dy * dy)) * 0.37f;
                SpreadFillAlongStep(fill.data(), n, cost, dx, dy);
                plain::SpreadFillAlongStep(plainFill.data(), n, cost, dx, dy);
                SpreadCutAlongStep(cut.data(), n, cost, dx, dy);
                plain::SpreadCutAlongStep(plainCut.data(), n, cost, dx, dy);
            }
        }
        ExpectSameBits(fill, plainFill, n);
        ExpectSameBits(cut, plainCut, n);
    }
}

}  // namespace
