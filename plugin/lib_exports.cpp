/*
 * Implements the library's exported entry points: the description from the string table, the three
 * class descriptors by index, and the version word.
 */
#include "plugin/lib_exports.h"

#include "edgemap/gradient_edge_desc.h"
#include "plugin/lib_version.h"
#include "plugin/res_string.h"
#include "plugin/resource.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object_desc.h"

const MCHAR* LibDescription() { return LoadResString(IDS_LIBDESCRIPTION); }

// Must equal the number of indices for which LibClassDesc returns a descriptor.
int LibNumberClasses() { return 3; }

ClassDesc* LibClassDesc(int i) {
    switch (i) {
    case 0:
        return GetOrvalisDesc();
    case 1:
        return GetLandObjectDesc();
    case 2:
        return GetGradientEdgeDesc();
    default:
        return nullptr;
    }
}

ULONG LibVersion() { return LibVersionWord; }
