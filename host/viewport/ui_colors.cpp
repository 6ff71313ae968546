/*
 * Maps two colour indices to fixed RGB values; any other index falls back to grey.
 */
#include "ui_colors.h"

Point3 GetUIColor(int which) {
    switch (which) {
    case COLOR_SELECTION: return {1.0f, 1.0f, 1.0f};
    case COLOR_SEL_GIZMOS: return {1.0f, 1.0f, 0.0f};
    default: return {0.5f, 0.5f, 0.5f};
    }
}
