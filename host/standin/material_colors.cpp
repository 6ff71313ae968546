/*
 * Maps material IDs onto a fixed ten-colour palette.
 */
#include "material_colors.h"

#include <array>

Point3 MaterialColor(MtlID id) {
    static constexpr std::array<Point3, 10> kPalette = {{
        {0.36f, 0.55f, 0.24f},  // grass
        {0.62f, 0.62f, 0.60f},  // platform
        {0.55f, 0.38f, 0.22f},  // cut slope
        {0.76f, 0.64f, 0.42f},  // fill slope
        {0.30f, 0.30f, 0.32f},  // paving
        {0.24f, 0.45f, 0.75f},
        {0.85f, 0.75f, 0.25f},
        {0.70f, 0.30f, 0.30f},
        {0.45f, 0.30f, 0.60f},
        {0.30f, 0.65f, 0.62f},
    }};
    // IDs past the palette wrap around: face ID 12 takes entry 2, the cut-slope brown.
    return kPalette[id % kPalette.size()];
}
