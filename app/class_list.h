#pragma once
// Prints a loaded module's description and its classes, one line each: name, super class, class
// ID, category and internal name.
#include <ostream>

class ModuleHost;

void PrintClasses(std::ostream& out, const ModuleHost& module);
