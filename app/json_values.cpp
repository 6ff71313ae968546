#include "json_values.h"

#include <algorithm>

bool ReadPoint3(const Json& value, Point3& p, std::string& error) {
    bool ok = value.is_array() && value.size() == 3 &&
              std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) {
        error = "expected a point [x, y, z], got " + Shown(value);
        return false;
    }
    p = Point3(value[0].get<double>(), value[1].get<double>(), value[2].get<double>());
    return true;
}

bool ReadPoints(const Json& value, std::vector<Point3>& points, std::string& error) {
    if (!value.is_array()) {
        error = "expected a list of points [[x, y, z], ...], got " + Shown(value);
        return false;
    }
    points.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!ReadPoint3(value[i], points[i], error)) return false;
    return true;
}

bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, std::string& error) {
    for (const auto& [key, unused] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        error = "unknown key \"" + key + "\"";
        return false;
    }
    return true;
}

std::string Shown(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}
