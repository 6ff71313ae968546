#include "json_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool ReadFloat(const Json& value, float& v) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
    v = static_cast<float>(d);
    return true;
}

bool ReadInteger(const Json& value, long long low, long long high, long long& v) {
    // Integers from 2^63 on are only held unsigned; narrowing one to signed would wrap it.
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        if (high < 0 || u > static_cast<unsigned long long>(high)) return false;
        v = static_cast<long long>(u);
    } else if (value.is_number_integer()) {
        v = value.get<long long>();
    } else {
        return false;
    }
    return low <= v && v <= high;
}

bool ReadPoint3(const Json& value, Point3& p, std::string& error) {
    if (!value.is_array() || value.size() != 3 || !ReadFloat(value[0], p.x) || !ReadFloat(value[1], p.y) ||
        !ReadFloat(value[2], p.z)) {
        error = "expected a point [x, y, z] of numbers in the float range, got " + Shown(value);
        return false;
    }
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

namespace {

// The string's JSON text, from no more than its first limit bytes. A cut may split a character, so
// the broken one is left out rather than refused.
std::string quoted(const std::string& text, std::size_t limit) {
    return Json(text.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::ignore);
}

// Appends value's JSON text (as dump() writes it) to out and stops soon after out grows past limit,
// so a value as long as the file is never written out whole; each level it goes down appends a
// bracket first, so it goes no deeper than limit either.
void showInto(const Json& value, std::string& out, std::size_t limit) {
    if (value.is_string()) {
        out += quoted(value.get_ref<const std::string&>(), limit);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    out += value.is_object() ? '{' : '[';
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (it != value.begin()) out += ',';
        if (value.is_object()) out += quoted(it.key(), limit) + ':';
        showInto(*it, out, limit);
    }
    out += value.is_object() ? '}' : ']';
}

}  // namespace

std::string Shown(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text;
    showInto(value, text, kLongest);
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}
