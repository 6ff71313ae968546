#pragma once
// The host's directory of classes: its own (shapes, meshes) and those the loaded modules list.
// Scene loading finds classes here by super class and class ID, scripts by name.
#include <vector>
#include "class_desc.h"

class ClassDirectory {
public:
    // Adds a class; a second class with the same IDs is refused (false).
    bool Add(ClassDesc* cd);
    // Removes one class (when the module that listed it unloads).
    void Remove(ClassDesc* cd);
    ClassDesc* Find(SClass_ID sclass, const Class_ID& cid) const;
    // By class name or internal name, as a script names a class, optionally of one super class
    // only (the terrain object and its modifier share a name); the first listed wins.
    ClassDesc* FindByName(const MSTR& name, SClass_ID sclass = 0) const;
    const std::vector<ClassDesc*>& Classes() const { return classes; }

private:
    std::vector<ClassDesc*> classes;
};

// The one directory of the process; it starts with the host's own classes.
ClassDirectory& TheClassDirectory();
