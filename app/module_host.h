#pragma once
// The host's side of one plug-in module: load it as the host's loader would (DllMain with process
// attach, then the class list through LibNumberClasses / LibClassDesc), register its classes in
// the class directory, and undo all of it in reverse when it goes.
#include <string>
#include <vector>
#include "class_desc.h"

class ModuleHost {
public:
    ModuleHost() = default;
    // Clears the scene (its objects belong to the module), drops the module's classes and frees it.
    ~ModuleHost();
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    // False with the reason in error: the file cannot be opened, an entry point is missing (all
    // missing ones named), DllMain refuses, the module was built for another host release or a
    // class clashes with a class already known. An index LibClassDesc answers with null is skipped.
    bool Load(const std::string& path, std::string& error);

    const std::string& Path() const { return path; }
    const MSTR& Description() const { return description; }
    ULONG Version() const { return version; }
    // The module's classes, in the order LibClassDesc lists them.
    const std::vector<ClassDesc*>& Classes() const { return classes; }
    // The indices below LibNumberClasses for which LibClassDesc gave no descriptor.
    const std::vector<int>& MissingClasses() const { return missingClasses; }

private:
    void unload();

    std::string path;
    HMODULE module = nullptr;
    MSTR description;
    ULONG version = 0;
    std::vector<ClassDesc*> classes;
    std::vector<int> missingClasses;
};

// Where the module lies when no path is given: beside the program.
std::string DefaultModulePath();
