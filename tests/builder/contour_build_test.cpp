#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "builder/surface_builder.h"
#include "contour_scene.h"
#include "contour_terrain.h"

namespace {

// FNV-1a over the raw bytes of an array: any changed bit of any value changes it.
template <class T>
uint64_t Digest(const T* values, size_t count) {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < count * sizeof(T); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

struct Digests {
    uint64_t heights, metric, points, triangles;
};

// The surveyed terrain built at seven levels must give exactly the bits it gave when these digests
// were taken, with one thread or with several: the builder's speed work may reorder which thread
// computes a node, never the arithmetic of any node.
class ContourBuild : public ::testing::TestWithParam<int> {
protected:
    static const std::vector<std::vector<Point3>>& Contours() {
        static const std::vector<std::vector<Point3>> lines = contour_terrain::Contours();
        return lines;
    }
};

TEST_P(ContourBuild, GivesTheStoredBitsAtEveryThreadCount) {
    SurfaceBuilder b;
    b.threadCount = GetParam();
    ASSERT_TRUE(b.Build(synthetic::MakeScene(Contours(), true, {}, 7)));
    const size_t nodes = static_cast<size_t>(b.nodeCount) * b.nodeCount;
    ASSERT_EQ(b.nodeCount, 129);
    std::vector<Point2> positions;
    for (int i = 0; i < b.pointCount; ++i) positions.push_back(b.points[i].position);
    std::vector<int> corners;
    for (int i = 0; i < b.triangleCount; ++i) {
        const MesherTriangle& t = b.triangles[i];
        corners.insert(corners.end(), {t.a, t.b, t.c, t.label});
    }
    const Digests got{Digest(b.heights, nodes), Digest(b.metric, nodes),
                      Digest(positions.data(), positions.size()), Digest(corners.data(), corners.size())};
    const Digests want{0xb06ef606ec6bdaa0ull, 0x7e74926cf59bbf88ull, 0xd92b09cec7eb7ed1ull,
                       0xf6e019c3060213e7ull};
    EXPECT_EQ(b.pointCount, 344);
    EXPECT_EQ(b.triangleCount, 622);
    EXPECT_EQ(got.heights, want.heights) << std::hex << got.heights;
    EXPECT_EQ(got.metric, want.metric) << std::hex << got.metric;
    EXPECT_EQ(got.points, want.points) << std::hex << got.points;
    EXPECT_EQ(got.triangles, want.triangles) << std::hex << got.triangles;
}

INSTANTIATE_TEST_SUITE_P(Threads, ContourBuild, ::testing::Values(1, 3, 8));

}  // namespace
