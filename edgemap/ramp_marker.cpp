/*
 * Builds markers field by field, copies one marker into another without its selection or drag
 * state, and orders markers by position.
 */
#include "edgemap/ramp_marker.h"

RampMarker::RampMarker(float position, AColor baseColor, AColor transparentColor, BYTE baseMapOn,
                       BYTE transparentMapOn, int32_t inInterpolation, int32_t outInterpolation)
    : position(position),
      baseColor(baseColor),
      transparentColor(transparentColor),
      baseMapOn(baseMapOn),
      transparentMapOn(transparentMapOn),
      inInterpolation(inInterpolation),
      outInterpolation(outInterpolation) {}

void RampMarker::CopyFrom(const RampMarker& source) {
    *this = source;
    // Cleared after the copy so the new marker starts neither selected nor dragged.
    flags = 0;
}

// Strict order by position only; markers at equal positions compare neither way.
bool MarkerPositionLess(const RampMarker& a, const RampMarker& b) { return a.position < b.position; }
