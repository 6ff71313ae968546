#pragma once
// The object of one node of a scene description (see scene_description.h for the forms).
#include <string>
#include "json_values.h"

class ClassDesc;
class Object;

struct DescribedObject {
    Object* object = nullptr;
    // For an object of a module's class: its descriptor and its "params", if any, to set later.
    ClassDesc* cd = nullptr;
    const Json* params = nullptr;
};

// Makes the object; nobody owns it yet. False with the reason when the entry is malformed, names
// an unknown class or the class cannot make an object.
bool MakeObject(const Json& desc, DescribedObject& made, std::string& error);
