// Editing the colour ramp: sorting and merging, finding, selecting, adding, duplicating and
// removing markers.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <limits>

#include "ramp_fixtures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// Reset has to undo an added marker with its own base map, a changed marker size and a moved
// selection. Afterwards there are three markers at 0, 0.5 and 1 in black, mid grey and white, with
// marker 0 selected. Each has red active and green reactive display colours with zero alpha,
// transparent black, no base map, both map switches on and linear interpolation on both sides.
TEST(GradientRampReset, RestoresTheDefaultRampAfterEdits) {
    GradientRamp ramp;
    Checker map;
    ramp.AddMarker(0.3f, Red)->baseMap = &map;
    ramp.markerSize = 12;
    ramp.SelectMarker(2);
    ramp.Reset();

    ASSERT_EQ(ramp.markers.size(), 3u);
    EXPECT_EQ(ramp.markerSize, 8);
    EXPECT_THAT(Positions(ramp), ElementsAre(0.0f, 0.5f, 1.0f));
    EXPECT_THAT(SelectedIndices(ramp), ElementsAre(0));
    const AColor greys[] = {Black, AColor(0.5f, 0.5f, 0.5f, 1.0f), White};
    for (int i = 0; i < 3; ++i) {
        const RampMarker& m = ramp.markers[i];
        EXPECT_EQ(m.baseColor, greys[i]);
        EXPECT_EQ(m.transparentColor, AColor(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m.activeColor, AColor(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m.reactiveColor, AColor(0.0f, 1.0f, 0.0f, 0.0f));
        EXPECT_EQ(m.baseMap, nullptr);
        EXPECT_EQ(m.baseMapOn, 1);
        EXPECT_EQ(m.transparentMapOn, 1);
        EXPECT_EQ(m.inInterpolation, INTERP_LINEAR);
        EXPECT_EQ(m.outInterpolation, INTERP_LINEAR);
    }
}

// One sorting case: the positions RampAt builds the ramp from, and the positions expected once
// SortAndMergeMarkers has run.
struct MergeCase {
    const char* probe;
    std::vector<float> before;
    std::vector<float> after;
};

// Each marker is compared with the last one kept. In the chain 0, 0.00009, 0.00018, 0.00027 the
// second merges into 0, the third is 0.00018 from 0 and stays, and the fourth is 0.00009 from it
// and merges. With 0.2, 0.20006, 0.20012, the last is 0.00012 from 0.2 and stays. The merge
// distance therefore falls between 0.00009 and 0.00012.
const MergeCase MergeCases[] = {
    {"unsorted input comes out ascending", {0.7f, 0.1f, 0.4f}, {0.1f, 0.4f, 0.7f}},
    {"compares with the last kept marker, not an erased one", {0.2f, 0.20006f, 0.20012f}, {0.2f, 0.20012f}},
    {"a chain of near markers keeps every other one", {0.0f, 0.00009f, 0.00018f, 0.00027f}, {0.0f, 0.00018f}},
    {"just past the merge distance both stay", {0.5f, 0.5002f}, {0.5f, 0.5002f}},
    {"sorting first brings near markers together", {0.3f, 0.9f, 0.30005f}, {0.3f, 0.9f}},
    {"empty stays empty", {}, {}},
};

// Besides the positions, each marker's base red must still equal its position, so a sort that
// moved positions without the rest of the marker fails here.
TEST(GradientRampSortAndMerge, Cases) {
    for (const MergeCase& c : MergeCases) {
        GradientRamp ramp = RampAt(c.before);
        ramp.SortAndMergeMarkers();
        std::vector<float> got = Positions(ramp);
        // Equal-position markers leave the sort in no defined order, so the survivor of a merged
        // pair is either; compare within the merge distance.
        ASSERT_EQ(got.size(), c.after.size()) << c.probe;
        // In the "sorting first" case either 0.3 or 0.30005 may survive; both are within 0.0001 of
        // the expected 0.3.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.after[i], 0.0001f) << c.probe;
        for (const RampMarker& m : ramp.markers)
            EXPECT_EQ(m.baseColor.r, m.position) << "fields travel with the position";
    }
}

// 0.5003 is 0.0003 from 0.5 and 0.0002 from 0.5005, so both qualify and the later one in the array
// wins. An exact hit with tolerance 0 finds nothing, because the distance has to be strictly
// smaller.
TEST(GradientRampFind, DraggedMarkerWinsElseLastNearOne) {
    GradientRamp ramp = RampAt({0.2f, 0.5f, 0.5005f, 0.9f});
    EXPECT_EQ(ramp.FindMarkerNear(0.5003f, 0.001f), &ramp.markers[2]) << "the last one within the tolerance";
    EXPECT_EQ(ramp.FindMarkerNear(0.7f, 0.001f), nullptr);
    EXPECT_EQ(ramp.FindMarkerNear(0.2f, 0.0f), nullptr) << "the tolerance is a strict bound";
    ramp.markers[3].flags = MARKER_DRAGGED;
    EXPECT_EQ(ramp.FindMarkerNear(0.2f, 0.001f), &ramp.markers[3]) << "dragged, however far";
    // With markers 1 and 3 both dragged, the search at 0.9 still returns marker 1: dragged markers
    // are taken in array order, before any distance test. A flag bit that no marker carries yields
    // null.
    ramp.markers[1].flags = MARKER_SELECTED | MARKER_DRAGGED;
    EXPECT_EQ(ramp.FindMarkerNear(0.9f, 0.001f), &ramp.markers[1]) << "the first dragged one";
    EXPECT_EQ(ramp.FindMarkerByFlag(MARKER_DRAGGED), &ramp.markers[1]);
    EXPECT_EQ(ramp.FindMarkerByFlag(8), nullptr);
}

// An index below the range clamps to the first marker, but one past the end leaves nothing
// selected. Asking for the selected index when there is none answers 0 and selects marker 0 as a
// side effect.
TEST(GradientRampSelect, OutOfRangeIndices) {
    GradientRamp ramp;
    ramp.SelectMarker(2);
    EXPECT_THAT(SelectedIndices(ramp), ElementsAre(2));
    ramp.SelectMarker(-3);
    EXPECT_THAT(SelectedIndices(ramp), ElementsAre(0));
    ramp.SelectMarker(3);
    EXPECT_THAT(SelectedIndices(ramp), IsEmpty());
    EXPECT_EQ(ramp.SelectedMarkerIndex(MARKER_SELECTED), 0);
    EXPECT_THAT(SelectedIndices(ramp), ElementsAre(0)) << "asking for the selection selects marker 0";

    ramp.SetFlagOnAll(MARKER_DRAGGED, true);
    ramp.SelectMarker(1);
    EXPECT_EQ(ramp.SelectedMarkerIndex(MARKER_SELECTED), 1);
    // ClearMarkerSelection zeroes every flag, so the dragged bit set on all markers goes too.
    ramp.ClearMarkerSelection();
    for (const RampMarker& m : ramp.markers) EXPECT_EQ(m.flags, 0);
}

// The default ramp holds 0, 0.5 and 1, so a marker added at 0.25 sorts to index 1. The pointer
// returned is into the array after sorting. The new marker's flags start at 0, and its display
// colours are the ones set on the existing markers rather than the defaults.
TEST(GradientRampAdd, NewMarkerTakesTheFirstMarkersDisplayColours) {
    GradientRamp ramp;
    ramp.SetMarkerDisplayColors(Blue, Red);
    RampMarker* added = ramp.AddMarker(0.25f, White);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, &ramp.markers[1]);
    EXPECT_FLOAT_EQ(added->position, 0.25f);
    EXPECT_EQ(added->baseColor, White);
    EXPECT_EQ(added->activeColor, Blue);
    EXPECT_EQ(added->reactiveColor, Red);
    EXPECT_EQ(added->flags, 0);
    EXPECT_EQ(ramp.markers.size(), 4u);
}

// 0.50005 lies within the merge distance of 0.5, so the count stays at three. The pointer returned
// is to whichever of the pair survived, and it sits at index 1.
TEST(GradientRampAdd, AppendingNextToAMarkerMergesAndReturnsTheSurvivor) {
    GradientRamp ramp;
    RampMarker* found = ramp.AddMarker(0.50005f, Red);
    ASSERT_EQ(ramp.markers.size(), 3u);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &ramp.markers[1]) << "a pointer into the array, to the one that stays";
    EXPECT_NEAR(found->position, 0.5f, 0.0001f);
}

// The copy at 0.8 sorts to index 2 and points at the same map objects as its source. It gets the
// same interpolation and colours, starts with no flags, and the selection stays on the source.
// Once SelectMarker(9) has cleared the selection, duplicating returns null and adds nothing.
TEST(GradientRampDuplicate, CopySharesTheSourcesMapsButNotItsFlags) {
    GradientRamp ramp;
    Checker base, transparent;
    RampMarker& source = ramp.markers[1];
    source.baseMap = &base;
    source.transparentMap = &transparent;
    source.inInterpolation = INTERP_GAMMA;
    source.outInterpolation = INTERP_SOLID;
    source.transparentColor = Red;
    ramp.SelectMarker(1);

    RampMarker* copy = ramp.DuplicateSelectedMarker(0.8f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, &ramp.markers[2]);
    EXPECT_FLOAT_EQ(copy->position, 0.8f);
    EXPECT_EQ(copy->baseMap, &base);
    EXPECT_EQ(copy->transparentMap, &transparent);
    EXPECT_EQ(copy->inInterpolation, INTERP_GAMMA);
    EXPECT_EQ(copy->outInterpolation, INTERP_SOLID);
    EXPECT_EQ(copy->baseColor, ramp.markers[1].baseColor);
    EXPECT_EQ(copy->transparentColor, Red);
    EXPECT_EQ(copy->flags, 0);
    EXPECT_THAT(SelectedIndices(ramp), ElementsAre(1));

    ramp.SelectMarker(9);
    EXPECT_EQ(ramp.DuplicateSelectedMarker(0.3f), nullptr);
    EXPECT_EQ(ramp.markers.size(), 4u) << "nothing added without a selection";
}

// x and tolerance are passed to RemoveMarkerNear on a ramp whose last marker was selected
// beforehand. selected lists the indices expected to be selected afterwards.
struct RemoveCase {
    const char* probe;
    std::vector<float> before;
    float x, tolerance;
    std::vector<float> after;
    std::vector<int> selected;
};

// Removal takes the first marker within the tolerance, not the last as FindMarkerNear does. With x
// 0.5 and tolerance 0.6 all three markers qualify, and only the one at 0 goes.
const RemoveCase RemoveCases[] = {
    {"two markers are never removed", {0.0f, 1.0f}, 0.0f, 0.1f, {0.0f, 1.0f}, {0}},
    {"the predecessor becomes selected", {0.0f, 0.5f, 1.0f}, 0.95f, 0.1f, {0.0f, 0.5f}, {1}},
    {"removing the first selects the new first", {0.0f, 0.5f, 1.0f}, 0.02f, 0.1f, {0.5f, 1.0f}, {0}},
    {"only the first marker within the tolerance goes", {0.0f, 0.5f, 1.0f}, 0.5f, 0.6f, {0.5f, 1.0f}, {0}},
    {"nothing near leaves the ramp as it was", {0.0f, 0.5f, 1.0f}, 0.25f, 0.1f, {0.0f, 0.5f, 1.0f}, {2}},
};

TEST(GradientRampRemove, Cases) {
    for (const RemoveCase& c : RemoveCases) {
        GradientRamp ramp = RampAt(c.before);
        // Selecting the last marker first is what lets a removal show where the selection moves; a
        // ramp it leaves untouched still shows index 2.
        ramp.SelectMarker(static_cast<int>(c.before.size()) - 1);
        ramp.RemoveMarkerNear(c.x, c.tolerance);
        EXPECT_THAT(Positions(ramp), ElementsAreArray(c.after)) << c.probe;
        // Two-marker ramps are not checked for selection, since only the positions matter there.
        if (c.before.size() > 2) {
            EXPECT_THAT(SelectedIndices(ramp), ElementsAreArray(c.selected)) << c.probe;
        }
    }
}

// A position or a tolerance that is not a number is near no marker: nothing is found and nothing
// is removed, while an ordinary hit still is.
struct NearCase {
    // near says whether the default middle marker at 0.5 is both found and removed, which leaves
    // the markers at 0 and 1.
    const char* probe;
    float x, tolerance;
    bool near;
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

const NearCase NearCases[] = {
    {"position not a number", NaN, 0.1f, false},
    {"tolerance not a number", 0.5f, NaN, false},
    {"neither a number", NaN, NaN, false},
    {"an ordinary hit", 0.5f, 0.1f, true},
};

TEST(GradientRampNear, NotANumberIsNearNoMarker) {
    for (const NearCase& c : NearCases) {
        GradientRamp ramp;
        EXPECT_EQ(ramp.FindMarkerNear(c.x, c.tolerance), c.near ? &ramp.markers[1] : nullptr) << c.probe;
        ramp.RemoveMarkerNear(c.x, c.tolerance);
        const std::vector<float> after = c.near ? std::vector{0.0f, 1.0f} : std::vector{0.0f, 0.5f, 1.0f};
        EXPECT_THAT(Positions(ramp), ElementsAreArray(after)) << c.probe;
    }
}

// A ramp with no markers answers null for lookups and index 0 for the selection. Its colours
// evaluate to transparent black and its perturbation to zero. A marker added to it gets the
// default red active and green reactive colours, since there is no other marker to take them from.
TEST(GradientRampEmpty, EveryOperationCopes) {
    GradientRamp ramp = RampAt({});
    ShadeContext sc;
    EXPECT_EQ(ramp.FindMarkerNear(0.5f, 1.0f), nullptr);
    EXPECT_EQ(ramp.FindMarkerByFlag(MARKER_SELECTED), nullptr);
    EXPECT_EQ(ramp.SelectedMarkerIndex(MARKER_SELECTED), 0);
    EXPECT_EQ(ramp.DuplicateSelectedMarker(0.5f), nullptr);
    ramp.RemoveMarkerNear(0.5f, 1.0f);
    ramp.SortAndMergeMarkers();
    EXPECT_EQ(ramp.EvaluateRamp(0.5f, sc), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ramp.SampleRampColor(0.5f), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ramp.EvaluateRampPerturb(0.5f, sc, Point3(1.0f, 0.0f, 0.0f)), Point3(0.0f, 0.0f, 0.0f));

    RampMarker* added = ramp.AddMarker(0.4f, Red);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->activeColor, AColor(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(added->reactiveColor, AColor(0.0f, 1.0f, 0.0f, 0.0f));
    // 0.9 lies past the only marker at 0.4, and its colour still reaches there.
    EXPECT_EQ(ramp.EvaluateRamp(0.9f, sc), Red) << "a single marker colours the whole ramp";
}

}  // namespace
