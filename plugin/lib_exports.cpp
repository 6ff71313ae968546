#include "plugin/lib_exports.h"

#include "class_desc.h"
#include "plugin/lib_version.h"
#include "plugin/res_string.h"
#include "plugin/resource.h"

ClassDesc2* GetLandObjectDesc();

const MCHAR* LibDescription() { return LoadResString(IDS_LIBDESCRIPTION); }

int LibNumberClasses() { return 3; }

ClassDesc* LibClassDesc(int i) {
    switch (i) {
    case 1:
        return GetLandObjectDesc();
    default:
        return nullptr;
    }
}

ULONG LibVersion() { return LibVersionWord; }
