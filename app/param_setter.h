#pragma once
// Setting an object's parameters by internal name, as a script sets them: each name is looked up
// in the class's parameter-block descriptors and each value is checked against the parameter's
// type and range before it goes into the object's block. A table takes a list, filled from entry
// 0; a node parameter takes a node name (null leaves the entry empty).
#include "json_values.h"

class ClassDesc;
class ReferenceTarget;

// params is a JSON object of internal name -> value. False, with the parameter (and entry) and
// the allowed values named in error, at the first value that cannot be set.
bool SetParams(ClassDesc* cd, ReferenceTarget* object, const Json& params, std::string& error);
