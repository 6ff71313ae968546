#pragma once
// Small ramps for the ramp tests, each named for what it probes.
#include <vector>
#include "edgemap/gradient_ramp.h"

inline const AColor Black(0.0f, 0.0f, 0.0f, 1.0f);
inline const AColor White(1.0f, 1.0f, 1.0f, 1.0f);
inline const AColor Red(1.0f, 0.0f, 0.0f, 1.0f);
inline const AColor Blue(0.0f, 0.0f, 1.0f, 1.0f);

inline RampMarker LinearMarker(float position, AColor color) {
    return RampMarker(position, color, AColor(0.0f, 0.0f, 0.0f, 0.0f), 1, 1, INTERP_LINEAR, INTERP_LINEAR);
}

// One segment from black at 0 to white at 1.
inline GradientRamp BlackToWhite() {
    GradientRamp ramp;
    ramp.markers = {LinearMarker(0.0f, Black), LinearMarker(1.0f, White)};
    return ramp;
}

// A ramp with markers at the given positions, colour and order as given.
inline GradientRamp RampAt(const std::vector<float>& positions) {
    GradientRamp ramp;
    ramp.markers.clear();
    for (float p : positions) ramp.markers.push_back(LinearMarker(p, AColor(p, p, p, 1.0f)));
    return ramp;
}

inline std::vector<float> Positions(const GradientRamp& ramp) {
    std::vector<float> out;
    for (const RampMarker& m : ramp.markers) out.push_back(m.position);
    return out;
}

inline std::vector<int> SelectedIndices(const GradientRamp& ramp) {
    std::vector<int> out;
    for (size_t i = 0; i < ramp.markers.size(); ++i)
        if (ramp.markers[i].flags & MARKER_SELECTED) out.push_back(static_cast<int>(i));
    return out;
}
