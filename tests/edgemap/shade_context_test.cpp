// The host's shading context and its checker map, as the ramp's marker maps see them.
#include <gtest/gtest.h>

#include "shade_context.h"
#include "texmap.h"

namespace {

// Two stores for one map keep only the later colour, and a map never stored misses.
TEST(ShadeContext, ColourCacheHoldsOneColourPerMapUntilTheNextSample) {
    ShadeContext sc;
    Checker maps[9];
    AColor c;
    EXPECT_FALSE(sc.GetCache(&maps[0], c));
    sc.PutCache(&maps[0], AColor(0.1f, 0.2f, 0.3f, 1.0f));
    sc.PutCache(&maps[0], AColor(0.4f, 0.5f, 0.6f, 1.0f));
    ASSERT_TRUE(sc.GetCache(&maps[0], c));
    EXPECT_EQ(c, AColor(0.4f, 0.5f, 0.6f, 1.0f)) << "a second store replaces the first";
    EXPECT_FALSE(sc.GetCache(&maps[1], c));

    // Eight more maps after maps[0] make nine in all, more than the cache keeps, so maps[0],
    // stored first, is dropped while maps[8], stored last, is still found with red 8.
    for (int i = 1; i < 9; ++i) sc.PutCache(&maps[i], AColor(i, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(sc.GetCache(&maps[0], c)) << "the oldest entry gave way";
    ASSERT_TRUE(sc.GetCache(&maps[8], c));
    EXPECT_EQ(c.r, 8.0f);

    // NewSample empties the cache and puts the G-buffer ID back to 0, so the 5 set here must read
    // 0 after it.
    sc.SetGBufferID(5);
    sc.NewSample();
    EXPECT_FALSE(sc.GetCache(&maps[8], c));
    EXPECT_EQ(sc.GBufferID(), 0);
}

TEST(ShadeContext, PointToMovesACameraPointIntoTheAskedFrame) {
    ShadeContext sc;
    // Both frames are plain translations, so the camera point (1, 1, 1) moves to (1, 1, 11) in
    // world space and to (2, 3, 4) in object space.
    sc.cameraToWorld = TransMatrix(Point3(0.0f, 0.0f, 10.0f));
    sc.cameraToObject = TransMatrix(Point3(1.0f, 2.0f, 3.0f));
    const Point3 p(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(sc.PointTo(p, REF_CAMERA), p);
    EXPECT_EQ(sc.PointTo(p, REF_WORLD), Point3(1.0f, 1.0f, 11.0f));
    EXPECT_EQ(sc.PointTo(p, REF_OBJECT), Point3(2.0f, 3.0f, 4.0f));
}

TEST(Checker, SquaresAlternateInUAndVAndClonesStandAlone) {
    const AColor a(1.0f, 0.0f, 0.0f, 1.0f), b(0.0f, 0.3f, 0.6f, 1.0f);
    Checker map(a, b);
    struct {
        float u, v;
        bool first;
    } cases[] = {
        {0.1f, 0.1f, true}, {0.6f, 0.1f, false}, {0.6f, 0.6f, true}, {-0.1f, 0.1f, false}, {1.2f, -0.3f, false},
    };
    ShadeContext sc;
    for (const auto& c : cases) {
        sc.uvw = Point3(c.u, c.v, 0.0f);
        EXPECT_EQ(map.EvalColor(sc), c.first ? a : b) << c.u << ", " << c.v;
    }
    sc.uvw = Point3(0.6f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(map.EvalMono(sc), 0.3f);
    EXPECT_EQ(map.EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(map.SuperClassID(), TEXMAP_CLASS_ID);

    // Changing the original's second colour after cloning must leave the copy's as it was; the
    // copy is released with DeleteThis.
    RemapDir remap;
    auto* copy = static_cast<Checker*>(remap.CloneRef(&map));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &map);
    EXPECT_EQ(copy->color2, b);
    map.color2 = a;
    EXPECT_EQ(copy->color2, b);
    copy->DeleteThis();
}

}  // namespace
