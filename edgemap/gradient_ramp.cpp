/*
 * Keeps the ramp's marker array and makes its edits. Each edit that adds, removes or reorders
 * markers runs inside an EditScope, and the ramp's open-edit counter lets only the outermost scope
 * tell the owner before and after. Adding and duplicating append a marker, let SortAndMergeMarkers
 * restore the order and drop near duplicates, then look the result up again by position, because
 * the append and the merge move markers. Selection and dragging live in each marker's flags, which
 * the find and select methods read and write.
 */
#include "edgemap/gradient_ramp.h"

#include <algorithm>
#include <cmath>
#include "no_throw.h"

namespace {
// Ten times MarkerMergeDistance, so the lookup after a merge still finds the survivor that took
// the new marker's place.
constexpr float FoundDistance = 0.001f;  // how near x an added marker is looked up again
const AColor NoTransparency(0.0f, 0.0f, 0.0f, 0.0f);

// Asked as "is it near" and never as "is it far": a position or tolerance that is not a number
// then is near no marker, where the opposite question would find it near every one.
bool IsNear(const RampMarker& m, float x, float tolerance) {
    return std::fabs(m.position - x) < tolerance;
}
}  // namespace

GradientRamp::GradientRamp() { Reset(); }

// Copies the markers and size only: the destination keeps its own owner and open-edit count, and
// no owner is told of the change.
GradientRamp& GradientRamp::operator=(const GradientRamp& other) {
    markerSize = other.markerSize;
    markers = other.markers;
    return *this;
}

GradientRamp::EditScope::EditScope(GradientRamp& r) : ramp(r) {
    // The count is tested before it goes up, so only the scope that finds it at 0 tells the owner;
    // the destructor tells it when the count returns to 0.
    if (ramp.openEdits++ == 0 && ramp.owner) ramp.owner->MarkersChanging();
}

GradientRamp::EditScope::~EditScope() {
    if (--ramp.openEdits == 0 && ramp.owner) ramp.owner->MarkersChanged();
}

void GradientRamp::Reset() {
    // Opens no EditScope, so the owner is not told of this rewrite.
    markers.clear();
    const AColor colors[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    const float positions[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i)
        markers.emplace_back(positions[i], colors[i], NoTransparency, 1, 1, INTERP_LINEAR, INTERP_LINEAR);
    SelectMarker(0);
    markerSize = 8;
}

void GradientRamp::SortAndMergeMarkers() {
    EditScope edit(*this);
    std::sort(markers.begin(), markers.end(), MarkerPositionLess);
    // Returning here still closes the scope, so even an empty ramp counts as one edit for the
    // owner.
    if (markers.empty()) return;
    // Compare with the last marker kept, never with one just erased: of 0.2, 0.20006 and
    // 0.20012 only the middle one goes.
    size_t kept = 0;
    for (size_t i = 1; i < markers.size(); ++i) {
        if (IsNear(markers[i], markers[kept].position, MarkerMergeDistance)) continue;
        ++kept;
        if (kept != i) markers[kept] = markers[i];
    }
    // markers[0..kept] hold the survivors; with a single marker kept stays 0 and nothing is
    // erased.
    markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(kept + 1), markers.end());
}

RampMarker* GradientRamp::AddMarker(float x, AColor color) {
    EditScope edit(*this);
    RampMarker added(x, color, NoTransparency, 1, 1, INTERP_LINEAR, INTERP_LINEAR);
    if (!markers.empty()) {
        // Display colours follow the first marker, so the new one matches the others in the
        // control.
        added.activeColor = markers.front().activeColor;
        added.reactiveColor = markers.front().reactiveColor;
    }
    // On a failed append nothing is added and no sort runs; the scope still closes.
    if (!AppendNoThrow(markers, added)) return nullptr;
    SortAndMergeMarkers();
    // Example: with markers at 0, 0.5 and 1, a marker added at 0.50005 sorts after 0.5 and is
    // merged away, so the marker at 0.5 is returned.
    return FindMarkerNear(x, FoundDistance);
}

RampMarker* GradientRamp::DuplicateSelectedMarker(float x) {
    EditScope edit(*this);
    const RampMarker* selected = FindMarkerByFlag(MARKER_SELECTED);
    if (!selected) return nullptr;
    RampMarker copy(x, AColor(), NoTransparency, 1, 1, INTERP_LINEAR, INTERP_LINEAR);
    // The selected marker is copied before the append, which may reallocate the array under the
    // selected pointer.
    copy.CopyFrom(*selected);
    // Set after CopyFrom, so the copy sits at x.
    copy.position = x;
    if (!AppendNoThrow(markers, copy)) return nullptr;
    SortAndMergeMarkers();
    return FindMarkerNear(x, FoundDistance);
}

void GradientRamp::RemoveMarkerNear(float x, float tolerance) {
    // Checked before the scope opens, so a refused removal tells the owner nothing.
    if (markers.size() <= 2) return;
    EditScope edit(*this);
    for (size_t i = 0; i < markers.size(); ++i) {
        if (!IsNear(markers[i], x, tolerance)) continue;
        markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing index 0 gives -1, which SelectMarker turns into 0.
        SelectMarker(static_cast<int>(i) - 1);
        return;
    }
}

RampMarker* GradientRamp::FindMarkerNear(float x, float tolerance) {
    RampMarker* found = nullptr;
    for (RampMarker& m : markers) {
        // A dragged marker wins at any distance, so lookups keep returning it while a drag is
        // open.
        if (m.flags & MARKER_DRAGGED) return &m;
        if (IsNear(m, x, tolerance)) found = &m;
    }
    return found;
}

RampMarker* GradientRamp::FindMarkerByFlag(int32_t mask) {
    for (RampMarker& m : markers)
        if (m.flags & mask) return &m;
    return nullptr;
}

void GradientRamp::SelectMarker(int n) {
    // An n past the end matches no index, so every marker ends unselected.
    const size_t chosen = static_cast<size_t>(std::max(n, 0));
    for (size_t i = 0; i < markers.size(); ++i) {
        if (i == chosen)
            markers[i].flags |= MARKER_SELECTED;
        else
            markers[i].flags &= ~MARKER_SELECTED;
    }
}

int GradientRamp::SelectedMarkerIndex(int32_t mask) {
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i].flags & mask) return static_cast<int>(i);
    // Not a pure query: with nothing flagged it changes the selection.
    SelectMarker(0);
    return 0;
}

void GradientRamp::ClearMarkerSelection() { SetFlagOnAll(MARKER_SELECTED | MARKER_DRAGGED, false); }

void GradientRamp::SetFlagOnAll(int32_t mask, bool set) {
    for (RampMarker& m : markers) {
        if (set)
            m.flags |= mask;
        else
            m.flags &= ~mask;
    }
}

void GradientRamp::SetMarkerDisplayColors(AColor active, AColor reactive) {
    for (RampMarker& m : markers) {
        m.activeColor = active;
        m.reactiveColor = reactive;
    }
}
