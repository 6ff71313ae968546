// The ramp's evaluations: colours at a distance, the laws of a segment, transparency, the
// markers' maps and the normal perturbation.
#include <gtest/gtest.h>

#include <cmath>

#include "edgemap/ramp_weights.h"
#include "ramp_fixtures.h"

namespace {

void ExpectGrey(const AColor& c, float grey, float alpha, const char* probe) {
    EXPECT_NEAR(c.r, grey, 1e-5f) << probe;
    EXPECT_NEAR(c.g, grey, 1e-5f) << probe;
    EXPECT_NEAR(c.b, grey, 1e-5f) << probe;
    EXPECT_NEAR(c.a, alpha, 1e-5f) << probe;
}

struct GreyCase {
    float x;
    float grey;
    const char* probe;
};

TEST(EvaluateRamp, DefaultRamp) {
    const GreyCase cases[] = {
        {0.0f, 0.0f, "the first marker"},
        {0.00009f, 0.0f, "below 0.0001 counts as 0"},
        {-0.2f, 0.0f, "below the ramp"},
        {0.25f, 0.25f, "half way along the first segment"},
        {0.5f, 0.5f, "on the middle marker"},
        {0.50005f, 0.490051f, "just above a marker: almost the colour 0.01 left of it (0.49)"},
        {0.75f, 0.745f, "the second segment starts from the colour at 0.49"},
        {1.0f, 1.0f, "the last marker"},
        {1.5f, 1.0f, "above the ramp"},
    };
    GradientRamp ramp;
    ShadeContext sc;
    for (const GreyCase& c : cases) ExpectGrey(ramp.EvaluateRamp(c.x, sc), c.grey, 1.0f, c.probe);
}

TEST(SampleRampColor, DefaultRamp) {
    const GreyCase cases[] = {
        {-1.0f, 0.0f, "before the first marker: its colour"},
        {0.0f, 0.0f, "on the first marker the segment to its right starts"},
        {0.25f, 0.25f, "half way along the first segment"},
        {0.5f, 0.49f, "on a marker: the start of the next segment, from 0.01 left of it"},
        {1.0f, 1.0f, "the last marker"},
        {2.0f, 1.0f, "not clamped, past the last marker"},
    };
    GradientRamp ramp;
    for (const GreyCase& c : cases) ExpectGrey(ramp.SampleRampColor(c.x), c.grey, 1.0f, c.probe);
}

struct LawCase {
    int out;  // law leaving the black marker
    int in;   // law arriving at the white marker
    float grey;
    const char* probe;
};

TEST(EvaluateRamp, SegmentLawsAtAQuarter) {
    const LawCase cases[] = {
        {INTERP_LINEAR, INTERP_LINEAR, 0.25f, "linear"},
        {INTERP_EXPONENTIAL, INTERP_EXPONENTIAL, 0.40490f, "exponential, with its unnormalised curve"},
        {INTERP_GAMMA, INTERP_GAMMA, 0.22548f, "gamma"},
        {INTERP_SOLID, INTERP_SOLID, 0.25f, "solid"},
        {INTERP_NO, INTERP_NO, 0.75f, "no interpolation"},
        {INTERP_NO, INTERP_SOLID, 1.0f, "both weights 1: the far colour"},
        {7, 7, 0.25f, "an unknown law weighs as linear"},
    };
    ShadeContext sc;
    for (const LawCase& c : cases) {
        GradientRamp ramp = BlackToWhite();
        ramp.markers[0].outInterpolation = c.out;
        ramp.markers[1].inInterpolation = c.in;
        ExpectGrey(ramp.EvaluateRamp(0.25f, sc), c.grey, 1.0f, c.probe);
        ExpectGrey(ramp.SampleRampColor(0.25f), c.grey, 1.0f, c.probe);
    }
}

TEST(RampWeight, ExponentialCurveIsNotNormalisedAndTheWeightIsClamped) {
    EXPECT_NEAR(ExponentialCurve(0.0f), 0.05240f, 1e-5f);
    EXPECT_NEAR(ExponentialCurve(1.0f), 1.05240f, 1e-5f);
    EXPECT_NEAR(RampWeight(0.0f, INTERP_EXPONENTIAL), 0.94760f, 1e-5f);
    EXPECT_EQ(RampWeight(0.99f, INTERP_EXPONENTIAL), 0.0f);
    EXPECT_EQ(RampWeight(-0.5f, INTERP_LINEAR), 1.0f);
    EXPECT_EQ(RampWeight(1.5f, INTERP_LINEAR), 0.0f);
    EXPECT_EQ(BlendFloat(2.0f, 4.0f, 0.25f, 0.5f), 3.75f) << "the gain scales the mix";
}

TEST(EvaluateRamp, TransparentMarkerShowsTheColourLeftOfItsSegment) {
    GradientRamp ramp;
    ramp.markers[2].transparentColor = AColor(1.0f, 1.0f, 1.0f, 0.3f);
    ShadeContext sc;
    for (float x : {0.6f, 0.75f, 0.99f}) {
        ExpectGrey(ramp.EvaluateRamp(x, sc), 0.49f, 1.0f, "evaluated");
        ExpectGrey(ramp.SampleRampColor(x), 0.49f, 1.0f, "sampled");
    }
    ExpectGrey(ramp.EvaluateRamp(1.0f, sc), 1.0f, 1.0f, "the marker itself keeps its colour");
    ramp.markers[2].transparentColor = AColor(0.5f, 0.5f, 0.5f, 0.0f);
    ExpectGrey(ramp.EvaluateRamp(0.75f, sc), 0.5f * 0.49f + 0.5f * 0.745f, 1.0f, "half transparent");
}

// Texture coordinates that fall on the first or the second colour of a checker.
ShadeContext OnSquare(bool first) {
    ShadeContext sc;
    sc.uvw = first ? Point3(0.1f, 0.1f, 0.0f) : Point3(0.6f, 0.1f, 0.0f);
    return sc;
}

TEST(EvaluateRamp, BaseMapReplacesTheColourWhileOn) {
    GradientRamp ramp;
    Checker map(Red, Blue);
    ramp.markers[1].baseMap = &map;
    ShadeContext first = OnSquare(true), second = OnSquare(false);
    EXPECT_EQ(ramp.EvaluateRamp(0.5f, first), Red) << "evaluated at the sample handed on";
    EXPECT_EQ(ramp.EvaluateRamp(0.5f, second), Blue);
    const AColor quarter = ramp.EvaluateRamp(0.25f, first);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-6f);
    EXPECT_NEAR(quarter.b, 0.0f, 1e-6f);
    ExpectGrey(ramp.SampleRampColor(0.25f), 0.25f, 1.0f, "sampling uses the stored colours");
    ramp.markers[1].baseMapOn = 0;
    ExpectGrey(ramp.EvaluateRamp(0.5f, first), 0.5f, 1.0f, "switched off");
}

struct OpacityCase {
    bool leftMap, rightMap;  // a white transparent map on the black or the white marker
    float grey;
    const char* probe;
};

TEST(EvaluateRamp, TransparentMapsShiftTheSegment) {
    const OpacityCase cases[] = {
        {false, false, 0.5f, "fully opaque: plain mix"},
        {true, false, 0.25f, "left marker see-through"},
        {false, true, 0.75f, "right marker see-through"},
        {true, true, 0.5f, "both see-through"},
    };
    Checker whiteOnFirst(White, Black);  // white, so fully transparent, only on the first square
    for (const OpacityCase& c : cases) {
        GradientRamp ramp = BlackToWhite();
        if (c.leftMap) ramp.markers[0].transparentMap = &whiteOnFirst;
        if (c.rightMap) ramp.markers[1].transparentMap = &whiteOnFirst;
        ShadeContext first = OnSquare(true), second = OnSquare(false);
        ExpectGrey(ramp.EvaluateRamp(0.5f, first), c.grey, 1.0f, c.probe);
        ExpectGrey(ramp.EvaluateRamp(0.5f, second), 0.5f, 1.0f, "a black transparent map is opaque");
        ramp.markers[0].transparentMapOn = 0;
        ramp.markers[1].transparentMapOn = 0;
        ExpectGrey(ramp.EvaluateRamp(0.5f, first), 0.5f, 1.0f, "switched off");
    }
}

// A transparent map's opacity is 1 less the mean of its red, green and blue, and a mix carries
// every channel, alpha included.
TEST(EvaluateRamp, MapOpacityIsTheMeanOfThreeChannelsAndAlphaIsMixed) {
    struct Case {
        AColor map;  // the white marker's transparent map
        float grey;
        const char* probe;
    };
    const Case cases[] = {
        {AColor(0.6f, 0.0f, 0.0f, 1.0f), 0.55f, "mean 0.2: opacity 0.8"},
        {AColor(0.0f, 0.0f, 0.9f, 1.0f), 0.575f, "mean 0.3: opacity 0.7"},
        {AColor(0.0f, 0.3f, 0.0f, 1.0f), 0.525f, "mean 0.1: opacity 0.9"},
    };
    for (const Case& c : cases) {
        GradientRamp ramp = BlackToWhite();
        ramp.markers[0].baseColor.a = 0.0f;
        Checker map(c.map, c.map);
        ramp.markers[1].transparentMap = &map;
        ShadeContext sc;
        // At t = 0.5 from black to white: lerp(lerp(0, lerp(1, 0, opacity), 0.5), 1, 0.5), which is
        // 0.75 - opacity / 4; alpha runs from 0 to 1 the same way.
        ExpectGrey(ramp.EvaluateRamp(0.5f, sc), c.grey, c.grey, c.probe);
    }
}

// The evaluation as first written down, recursion and all three mixes, without shortcuts: the
// oracle for the looped evaluation on ramps deeper than the steps it keeps.
AColor ReferenceEvaluate(const GradientRamp& ramp, float x, ShadeContext& sc) {
    const auto& ms = ramp.markers;
    if (x > 1.0f) x = 1.0f;
    if (x < 0.0001f) x = 0.0f;
    size_t i = 0;
    while (i < ms.size() && !(ms[i].position >= x)) ++i;
    if (i == ms.size()) return MarkerColor(ms.back(), sc);
    const RampMarker& m = ms[i];
    if (i == 0 || std::fabs(x - m.position) < 0.0001f) return MarkerColor(m, sc);
    const RampMarker& p = ms[i - 1];
    const float t = (x - p.position) / (m.position - p.position);
    const AColor a = ReferenceEvaluate(ramp, p.position - 0.01f, sc);
    const float aP = MarkerMapOpacity(p, sc), aC = MarkerMapOpacity(m, sc);
    const AColor b = MarkerColor(m, sc);
    const float w1 = 1.0f - RampWeight(t, m.inInterpolation);
    const float w2 = RampWeight(1.0f - t, p.outInterpolation);
    const float g = (1.0f - t) * w2 + t * w1;
    auto lerp = [](const AColor& u, const AColor& v, float f) { return BlendAColor(u, v, f, 0.0f); };
    const AColor res1 = lerp(a, lerp(b, a, aC), g);
    const AColor res2 = lerp(lerp(a, b, aP), b, g);
    const AColor res = lerp(res1, res2, g);
    const float k = (m.transparentColor.r + m.transparentColor.g + m.transparentColor.b) / 3.0f;
    return lerp(a, res, 1.0f - k);
}

TEST(EvaluateRamp, MatchesTheRecursiveFormOnLongRamps) {
    // 40 markers, some pairs out of order, with every law, some transparency and some see-through
    // maps: chains of segments far deeper than the evaluation keeps in one go.
    Checker seeThrough(AColor(0.6f, 0.6f, 0.6f, 1.0f), AColor(0.1f, 0.2f, 0.3f, 1.0f));
    GradientRamp ramp;
    ramp.markers.clear();
    for (int i = 0; i < 40; ++i) {
        const int slot = i % 7 == 3 ? i + 1 : (i % 7 == 4 ? i - 1 : i);  // some neighbours swapped
        const float pos = slot / 39.0f;
        // Between two plain markers the segment hands on the value left of it unchanged, so what
        // the deepest segments give still shows at the top.
        const bool varied = i % 4 == 0;
        RampMarker m(pos, AColor((i * 37 % 11) / 10.0f, (i * 13 % 7) / 6.0f, (i % 5) / 4.0f, 1.0f),
                     AColor((i % 4 == 1) ? 0.3f : 0.0f, 0.0f, (i % 9 == 2) ? 0.5f : 0.0f, 0.0f), 1, 1,
                     varied ? i % 5 : INTERP_NO, varied ? (i * 3) % 5 : INTERP_SOLID);
        if (i % 6 == 4) m.transparentMap = &seeThrough;
        ramp.markers.push_back(m);
    }
    for (bool firstSquare : {true, false}) {
        ShadeContext sc = OnSquare(firstSquare);
        for (int n = -5; n <= 1005; ++n) {
            const float x = n / 1000.0f;
            const AColor got = ramp.EvaluateRamp(x, sc), want = ReferenceEvaluate(ramp, x, sc);
            ASSERT_NEAR(got.r, want.r, 1e-5f) << "x = " << x;
            ASSERT_NEAR(got.g, want.g, 1e-5f) << "x = " << x;
            ASSERT_NEAR(got.b, want.b, 1e-5f) << "x = " << x;
            ASSERT_NEAR(got.a, want.a, 1e-5f) << "x = " << x;
        }
    }
}

TEST(EvaluateRamp, MatchesTheRecursiveFormOnRampsInOrderOrNearly) {
    // Markers in rising order let the walk look for each earlier segment from its end. Gaps above
    // and below the 0.01 step left of a marker, and two markers written onto one position, make
    // that search pass over none, one or several markers. One marker written far out of order
    // must send the walk back to searching from the start.
    GradientRamp ramp;
    ramp.markers.clear();
    float pos = 0.0f;
    for (int i = 0; i < 40; ++i) {
        const float gaps[] = {0.04f, 0.004f, 0.012f, 0.0f, 0.03f, 0.007f};
        RampMarker m(pos, AColor((i * 37 % 11) / 10.0f, (i * 13 % 7) / 6.0f, (i % 5) / 4.0f, 1.0f),
                     AColor(i % 6 == 2 ? 0.4f : 0.0f, 0.0f, 0.0f, 0.0f), 1, 1, i % 5, (i * 3) % 5);
        ramp.markers.push_back(m);
        pos += gaps[i % 6];
    }
    for (bool outOfOrder : {false, true}) {
        if (outOfOrder) ramp.markers[5].position = 0.5f;
        ShadeContext sc;
        for (int n = -5; n <= 1005; ++n) {
            const float x = n / 1000.0f * pos;
            const AColor got = ramp.EvaluateRamp(x, sc), want = ReferenceEvaluate(ramp, x, sc);
            // The reference mixes three times where the evaluation, without see-through maps,
            // mixes once: equal but for rounding.
            const float gotChannels[] = {got.r, got.g, got.b, got.a};
            const float wantChannels[] = {want.r, want.g, want.b, want.a};
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(gotChannels[c], wantChannels[c], 1e-5f)
                    << "x = " << x << (outOfOrder ? ", out of order" : "");
        }
    }
}

TEST(EvaluateRampPerturb, MixesTheMarkersPerturbations) {
    GradientRamp ramp;
    ShadeContext sc;
    const Point3 dir(1.0f, 0.0f, 0.0f);
    struct {
        float x;
        Point3 expected;
        const char* probe;
    } cases[] = {
        {0.5f, {0.5f, 0.0f, 0.5f}, "grey 0.5 scales the direction and lifts z"},
        {0.25f, {0.25f, 0.0f, 0.25f}, "half way from black"},
        {0.50005f, {0.490051f, 0.0f, 0.490051f}, "just above a marker, from 0.01 left of it"},
        {1.5f, {1.0f, 0.0f, 1.0f}, "clamped to the last marker"},
    };
    for (const auto& c : cases) {
        const Point3 got = ramp.EvaluateRampPerturb(c.x, sc, dir);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.probe;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.probe;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.probe;
    }
    // k is the mean of the marker's red, green and blue; each axis of the mix is its own.
    ramp.markers[2].baseColor = AColor(0.0f, 0.3f, 0.9f, 1.0f);
    const Point3 up = ramp.EvaluateRampPerturb(1.0f, sc, Point3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 0.4f, 1e-6f);
    EXPECT_NEAR(up.z, 0.4f, 1e-6f);
    const Point3 mixed = ramp.EvaluateRampPerturb(0.75f, sc, Point3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(mixed.x, 0.0f, 1e-6f);
    EXPECT_NEAR(mixed.y, 0.445f, 1e-6f) << "half way from 0.49 to 0.4";
    EXPECT_NEAR(mixed.z, 0.445f, 1e-6f);
    Checker flat;
    ramp.markers[1].baseMap = &flat;
    EXPECT_EQ(ramp.EvaluateRampPerturb(0.5f, sc, dir), Point3(0.0f, 0.0f, 0.0f))
        << "the map's own perturbation";
}

TEST(EvaluateRamp, MarkerBelowZeroStillEndsTheRecursion) {
    // The ramp control and the loader keep positions in 0..1, but a marker written below 0 must
    // not send the look-back left of a segment round in circles.
    GradientRamp ramp = RampAt({-0.5f, 0.3f});
    ramp.markers[0].baseColor = Black;
    ramp.markers[1].baseColor = White;
    ShadeContext sc;
    ExpectGrey(ramp.EvaluateRamp(0.2f, sc), 0.875f, 1.0f, "black left of 0, white at 0.3");
}

}  // namespace
