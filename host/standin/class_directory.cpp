/*
 * Keeps the registered class descriptors in insertion order and searches them linearly. The
 * process-wide directory is filled with the host's own descriptors on first use.
 */
#include "class_directory.h"

#include <algorithm>
#include "host_class_descs.h"

bool ClassDirectory::Add(ClassDesc* cd) {
    // Null, or a repeated super class and class ID pair, is refused, so Find has at most one
    // match.
    if (!cd || Find(cd->SuperClassID(), cd->ClassID())) return false;
    classes.push_back(cd);
    return true;
}

void ClassDirectory::Remove(ClassDesc* cd) { std::erase(classes, cd); }

ClassDesc* ClassDirectory::Find(SClass_ID sclass, const Class_ID& cid) const {
    auto it = std::find_if(classes.begin(), classes.end(),
                           [&](ClassDesc* cd) { return cd->SuperClassID() == sclass && cd->ClassID() == cid; });
    return it == classes.end() ? nullptr : *it;
}

ClassDesc* ClassDirectory::FindByName(const MSTR& name, SClass_ID sclass) const {
    auto it = std::find_if(classes.begin(), classes.end(), [&](ClassDesc* cd) {
        // A null name pointer is skipped and only the other name can match; sclass 0 accepts any
        // super class.
        bool named = (cd->ClassName() && name == cd->ClassName()) || (cd->InternalName() && name == cd->InternalName());
        return named && (sclass == 0 || cd->SuperClassID() == sclass);
    });
    return it == classes.end() ? nullptr : *it;
}

ClassDirectory& TheClassDirectory() {
    // As a function-local static, it is built once, on the first call.
    static ClassDirectory directory = [] {
        ClassDirectory d;
        for (ClassDesc* cd : HostClassDescs()) d.Add(cd);
        return d;
    }();
    return directory;
}
