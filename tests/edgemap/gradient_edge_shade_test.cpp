// What the texture map answers when it is shaded and when the viewport asks for its image.
#include <gtest/gtest.h>

#include <vector>
#include "gradient_edge_fixtures.h"

namespace {

// A scene of one 4 by 4 grid of unit squares, marked along its open border, shaded through a map
// whose Distance is 1 and whose ramp runs from black to white.
class Shading : public ::testing::Test {
protected:
    void SetUp() override {
        node = GridScene(4);
        MarkBy(*map, 1.0f, ge_open_edges);
        sc.node = node;
    }
    void TearDown() override { TheHost().ResetScene(); }

    // The colour at an object-space point (the camera frame is the object's here).
    AColor colourAt(const Point3& p) {
        sc.NewSample();
        sc.point = p;
        return map->EvalColor(sc);
    }

    MapPtr map = NewGradientEdge();
    INode* node = nullptr;
    ShadeContext sc;
};

TEST_F(Shading, DistanceFromTheBorderPicksTheRampColour) {
    struct Case {
        Point3 p;
        float grey;
    };
    const Case cases[] = {
        {Point3(0.0f, 2.0f, 0.0f), 0.0f},       // on a marked edge
        {Point3(0.00005f, 2.0f, 0.0f), 0.0f},   // below 0.0001 of Distance
        {Point3(0.25f, 2.0f, 0.0f), 0.25f},
        {Point3(2.0f, 2.0f, 0.0f), 1.0f},       // at Distance and beyond
        {Point3(2.0f, 2.0f, 30.0f), 1.0f},      // measured in three dimensions
        {Point3(90.0f, 2.0f, 0.0f), 1.0f},      // outside the grid
    };
    for (const Case& c : cases) {
        const AColor colour = colourAt(c.p);
        EXPECT_NEAR(colour.r, c.grey, 1e-6f) << c.p.x << ", " << c.p.z;
        EXPECT_EQ(colour.a, 1.0f);
    }
}

TEST_F(Shading, NothingToMeasureIsBlackAndNotCached) {
    const AColor black(0.0f, 0.0f, 0.0f, 0.0f);
    sc.mtlEditor = TRUE;
    EXPECT_EQ(colourAt(Point3(2.0f, 2.0f, 0.0f)), black);
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map.get(), cached));
    sc.mtlEditor = FALSE;
    sc.node = nullptr;
    EXPECT_EQ(colourAt(Point3(2.0f, 2.0f, 0.0f)), black);
    sc.node = node;
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 0.0f);
    Interval valid;
    map->Update(0, valid);
    EXPECT_EQ(colourAt(Point3(2.0f, 2.0f, 0.0f)), black);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3());
}

TEST_F(Shading, ColourIsCachedForTheSampleAndMonoIsItsMean) {
    map->SetGBufID(9);
    const AColor first = colourAt(Point3(0.25f, 2.0f, 0.0f));
    EXPECT_EQ(sc.GBufferID(), 9);
    AColor cached;
    ASSERT_TRUE(sc.GetCache(map.get(), cached));
    EXPECT_EQ(cached, first);
    sc.point = Point3(2.0f, 2.0f, 0.0f);  // the same sample: the cached colour stands
    EXPECT_EQ(map->EvalColor(sc), first);
    map->Ramp().markers[2].baseColor = AColor(0.3f, 0.6f, 0.9f, 1.0f);
    sc.NewSample();
    EXPECT_NEAR(map->EvalMono(sc), 0.6f, 1e-6f);
}

TEST_F(Shading, PerturbationPointsAwayFromTheNearestEdge) {
    sc.NewSample();
    sc.point = Point3(0.25f, 2.0f, 0.0f);
    // Black to white with linear laws: k = d at the point, the direction +x from the left border.
    const Point3 dp = map->EvalNormalPerturb(sc);
    EXPECT_NEAR(dp.x, 0.25f, 1e-6f);
    EXPECT_NEAR(dp.y, 0.0f, 1e-6f);
    EXPECT_NEAR(dp.z, 0.25f, 1e-6f);
    sc.point = Point3(0.0f, 2.0f, 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3()) << "on the edge the direction is zero";
    sc.doMaps = FALSE;
    sc.point = Point3(0.25f, 2.0f, 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3());
}

// The edge distance counts in units of Distance, for the colour and the bump alike; a Distance
// just above 0.00001 still measures, one below colours nothing.
TEST_F(Shading, EdgeDistanceCountsInUnitsOfDistance) {
    struct Case {
        float distance;
        float x;     // along the row y = 2, so x is the distance from the left border
        float grey;  // -1: nothing measured, black and no bump
    };
    const Case cases[] = {
        {2.0f, 0.5f, 0.25f},
        {0.5f, 0.125f, 0.25f},
        {0.00002f, 0.000005f, 0.25f},
        {0.000009f, 0.00000225f, -1.0f},
    };
    for (const Case& c : cases) {
        MarkBy(*map, c.distance, ge_open_edges);
        const AColor colour = colourAt(Point3(c.x, 2.0f, 0.0f));
        const Point3 bump = map->EvalNormalPerturb(sc);
        if (c.grey < 0.0f) {
            EXPECT_EQ(colour, AColor(0.0f, 0.0f, 0.0f, 0.0f)) << "Distance " << c.distance;
            EXPECT_EQ(bump, Point3()) << "Distance " << c.distance;
            continue;
        }
        EXPECT_NEAR(colour.r, c.grey, 1e-4f) << "Distance " << c.distance;
        EXPECT_NEAR(bump.x, c.grey, 1e-4f) << "Distance " << c.distance;
        EXPECT_NEAR(bump.z, c.grey, 1e-4f) << "Distance " << c.distance;
    }
}

TEST_F(Shading, MonoIsTheMeanOfRedGreenAndBlueAfterTheOutput) {
    map->Ramp().markers[2].baseColor = AColor(0.3f, 0.3f, 0.9f, 1.0f);
    sc.NewSample();
    sc.point = Point3(2.0f, 2.0f, 0.0f);
    EXPECT_NEAR(map->EvalMono(sc), 0.5f, 1e-6f);
    // The texture output's level scales the ramp's colour, alpha aside.
    auto* out = static_cast<TextureOutput*>(map->GetReference(2));
    ASSERT_NE(out, nullptr);
    out->SetOutputLevel(0, 0.5f);
    const AColor filtered = colourAt(Point3(2.0f, 2.0f, 0.0f));
    EXPECT_NEAR(filtered.r, 0.15f, 1e-6f);
    EXPECT_NEAR(filtered.b, 0.45f, 1e-6f);
    EXPECT_EQ(filtered.a, 1.0f);
    EXPECT_NEAR(map->EvalMono(sc), 0.25f, 1e-6f) << "the cached, filtered colour";
}

TEST_F(Shading, PerturbationSetsTheGBufferId) {
    map->SetGBufID(7);
    sc.NewSample();
    sc.point = Point3(0.25f, 2.0f, 0.0f);
    map->EvalNormalPerturb(sc);
    EXPECT_EQ(sc.GBufferID(), 7);
}

// A viewport's handle maker that keeps the images it is handed.
class KeepingHandleMaker : public TexHandleMaker {
public:
    int Size() override { return 64; }
    BITMAPINFO* BitmapToDIB(Bitmap* bm, int flags, int extraFlags, BOOL forceW, BOOL forceH) override {
        ++images;
        lastFlags = flags;
        lastExtraFlags = extraFlags;
        lastForceW = forceW;
        lastForceH = forceH;
        lastRow.assign(bm->Width(), BMM_Color_64{});
        bm->GetPixels(0, bm->Height() - 1, bm->Width(), lastRow.data());
        return &info;
    }
    TexHandle* CreateHandle(BITMAPINFO*, int, int) override {
        struct Handle : TexHandle {
            explicit Handle(DWORD_PTR v) : value(v) {}
            DWORD_PTR GetHandle() override { return value; }
            void DeleteThis() override { delete this; }
            DWORD_PTR value;
        };
        return new Handle(++handles);
    }
    int images = 0;
    int handles = 0;
    int lastFlags = -1, lastExtraFlags = -1;
    BOOL lastForceW = -1, lastForceH = -1;
    std::vector<BMM_Color_64> lastRow;
    BITMAPINFO info{};
};

TEST_F(Shading, ViewportImageRunsAlongTheRampAndIsRebuiltOnlyAfterADiscard) {
    Bitmap* bm = map->BuildViewportBitmap(64);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->Width(), 64);
    EXPECT_EQ(bm->Height(), 64);
    std::vector<BMM_Color_64> top(64), bottom(64);
    bm->GetPixels(0, 0, 64, top.data());
    bm->GetPixels(0, 63, 64, bottom.data());
    bm->DeleteThis();
    EXPECT_EQ(top[0].r, 0);
    EXPECT_EQ(top[32].r, 32112) << "the grey of 0.49 at x = 0.5";
    EXPECT_EQ(top[32].b, 32112);
    EXPECT_EQ(top[32].a, 65535);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(top[i].g, bottom[i].g);

    KeepingHandleMaker maker;
    const DWORD_PTR first = map->GetActiveTexHandle(0, maker);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(map->GetActiveTexHandle(500, maker), first);
    EXPECT_EQ(maker.images, 1);
    EXPECT_EQ(maker.lastRow[32].r, 32112);
    map->ActivateTexDisplay(FALSE);
    map->ActivateTexDisplay(TRUE);
    EXPECT_NE(map->GetActiveTexHandle(0, maker), first);
    EXPECT_EQ(maker.images, 2);
}

// A change the map hears from its block (a parameter set anywhere) drops the viewport image, and
// the next handle is made from the ramp anew.
TEST_F(Shading, AChangeOfTheBlockDropsTheViewportImage) {
    KeepingHandleMaker maker;
    const DWORD_PTR first = map->GetActiveTexHandle(0, maker);
    map->GetParamBlock(0)->SetValue(ge_c_mult, 0, 5);
    EXPECT_NE(map->GetActiveTexHandle(0, maker), first);
    EXPECT_EQ(maker.images, 2);
}

}  // namespace

namespace {

// Each colour channel of the image is its own channel of the ramp, sampled at i/size along the
// row, and the image goes out with the generator's flags and the forced sizes as asked.
TEST_F(Shading, ViewportImageKeepsEachChannelAndTheConversionFlags) {
    map->Ramp().markers[2].baseColor = AColor(1.0f, 0.5f, 0.0f, 1.0f);
    KeepingHandleMaker maker;
    Interval valid;
    ASSERT_NE(map->GetVPDisplayDIB(0, maker, valid, FALSE, TRUE, FALSE), nullptr);
    EXPECT_EQ(valid, FOREVER);
    EXPECT_EQ(maker.lastFlags, U_WRAP | V_WRAP);
    EXPECT_EQ(maker.lastExtraFlags, 0);
    EXPECT_EQ(maker.lastForceW, TRUE);
    EXPECT_EQ(maker.lastForceH, FALSE);
    ASSERT_EQ(maker.lastRow.size(), 64u);
    // Pixel 63 lies at 63/64 of the segment from the grey of 0.49 to (1, 0.5, 0): t = 0.96875.
    const BMM_Color_64& last = maker.lastRow[63];
    EXPECT_NEAR(last.r, 64490, 1);
    EXPECT_NEAR(last.g, 32746, 1);
    EXPECT_NEAR(last.b, 1003, 1);
    EXPECT_EQ(last.a, 65535);
    EXPECT_EQ(maker.lastRow[0].g, 0);
    EXPECT_EQ(maker.lastRow[32].g, 32112);
    valid.SetEmpty();
    map->GetVPDisplayDIB(0, maker, valid, FALSE, FALSE, TRUE);
    EXPECT_EQ(maker.lastForceW, FALSE);
    EXPECT_EQ(maker.lastForceH, TRUE);
}

}  // namespace
