#pragma once
// The colour ramp of the edge-distance texture map: markers ordered by position, the edits the
// ramp control and the dialog make on them, and the evaluations at a distance along the ramp.
//
// A marker pointer handed out points into the marker array and is valid only until the next
// edit that adds, removes, sorts or merges markers. The evaluations only read the ramp and may
// run on several render threads at once; the edits belong to the user-interface thread.
#include <cstdint>
#include <vector>
#include "edgemap/ramp_marker.h"

// Whoever holds references on the markers' maps: told before and after every edit that adds,
// removes, merges or reorders markers, whoever makes it (the ramp control, the dialog, a load), so
// that its records follow the maps to their new places. Only the outermost of nested edits is told.
class RampOwner {
public:
    virtual void MarkersChanging() = 0;
    virtual void MarkersChanged() = 0;

protected:
    ~RampOwner() = default;
};

// Markers closer than this are one: a sort keeps only the first of them.
constexpr float MarkerMergeDistance = 0.0001f;

class GradientRamp {
public:
    // The default ramp: black at 0, mid grey at 0.5, white at 1.
    GradientRamp();
    // A copy has the markers and no owner: the owner's references belong to the original.
    GradientRamp(const GradientRamp& other) : markerSize(other.markerSize), markers(other.markers) {}
    GradientRamp& operator=(const GradientRamp& other);

    void SetOwner(RampOwner* o) { owner = o; }

    // Holds an edit open, so that the owner hears of the edits made meanwhile as one edit; for a
    // caller that rewrites the marker array itself.
    class EditScope {
    public:
        explicit EditScope(GradientRamp& ramp);
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        GradientRamp& ramp;
    };

    int32_t markerSize;               // side of a marker triangle in the ramp control, pixels
    std::vector<RampMarker> markers;  // ascending by position after every SortAndMergeMarkers

    // Three linear markers (black, grey, white), the first one selected, marker size 8. Map
    // pointers are dropped without touching the references that keep those maps.
    void Reset();
    // Sorts by position (markers at equal positions in no defined order), then erases every
    // marker closer than 0.0001 to the last marker kept before it.
    void SortAndMergeMarkers();

    // Adds a linear marker without maps in the display colours of the first marker. Returns the
    // marker found near x afterwards, which is the survivor when the new one was merged away.
    RampMarker* AddMarker(float x, AColor color);
    // Adds a copy of the selected marker (same maps) at x; null, adding nothing, when no marker
    // is selected. Returns the marker found near x afterwards.
    RampMarker* DuplicateSelectedMarker(float x);
    // While more than 2 markers remain, erases the first one closer to x than the tolerance and
    // selects the marker before it (the new first marker when it was the first).
    void RemoveMarkerNear(float x, float tolerance);
    // The first marker being dragged, wherever it is; else the last one closer to x than the
    // tolerance; else null.
    RampMarker* FindMarkerNear(float x, float tolerance);
    // The first marker whose flags share a bit with the mask, or null.
    RampMarker* FindMarkerByFlag(int32_t mask);

    // Makes marker n (a negative n counts as 0) the only selected one; past the end, none.
    void SelectMarker(int n);
    // The index of the first marker carrying a bit of the mask; when none does, selects marker 0
    // and answers 0.
    int SelectedMarkerIndex(int32_t mask);
    // Clears the selected and dragged flags everywhere.
    void ClearMarkerSelection();
    void SetFlagOnAll(int32_t mask, bool set);
    void SetMarkerDisplayColors(AColor active, AColor reactive);

    // The colour at x (held to 0..1) with the markers' maps evaluated at the sample.
    AColor EvaluateRamp(float x, ShadeContext& sc) const;
    // The normal perturbation at x, mixed from the markers' perturbations as EvaluateRamp mixes
    // their colours.
    Point3 EvaluateRampPerturb(float x, ShadeContext& sc, const Point3& dir) const;
    // The colour at x from the stored colours alone, as the ramp control and the viewport show it.
    AColor SampleRampColor(float x) const;

private:
    RampOwner* owner = nullptr;
    int openEdits = 0;
};
