#pragma once
// Reading the small value shapes of a scene description: each reader answers false, with what it
// expected in error, when the JSON value has another shape.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "point3.h"

using Json = nlohmann::json;

// A number a float holds without growing to infinity. Rounding to the nearest float is the only
// change a value may see.
bool ReadFloat(const Json& value, float& v);
// An integer from low to high, compared as written: a fraction, or an integer that would wrap into
// the range when narrowed, is refused.
bool ReadInteger(const Json& value, long long low, long long high, long long& v);
// [x, y, z], three numbers that ReadFloat takes.
bool ReadPoint3(const Json& value, Point3& p, std::string& error);
// An array of [x, y, z] points.
bool ReadPoints(const Json& value, std::vector<Point3>& points, std::string& error);
// Checks that an object holds only the keys listed; error names the first other key.
bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, std::string& error);
// A JSON value as it appears in the description, for error messages.
std::string Shown(const Json& value);
