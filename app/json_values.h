#pragma once
// Reading the small value shapes of a scene description: each reader answers false, with what it
// expected in error, when the JSON value has another shape.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "point3.h"

using Json = nlohmann::json;

// [x, y, z], three numbers.
bool ReadPoint3(const Json& value, Point3& p, std::string& error);
// An array of [x, y, z] points.
bool ReadPoints(const Json& value, std::vector<Point3>& points, std::string& error);
// Checks that an object holds only the keys listed; error names the first other key.
bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, std::string& error);
// A JSON value as it appears in the description, for error messages.
std::string Shown(const Json& value);
