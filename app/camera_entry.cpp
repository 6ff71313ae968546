/*
 * Reads an optional camera entry from a scene description into a RenderCamera. ReadCameraEntry
 * clears the result, returns true with no camera when there is no entry, and otherwise hands the
 * entry to readEntry. readEntry checks the keys, reads both points and the field of view, and
 * builds the camera only after every check has passed, so a failure leaves it empty.
 */
#include "camera_entry.h"

#include <cmath>

namespace {

constexpr float kDefaultFov = 45.0f;

bool readFov(const Json& entry, float& fov, std::string& error) {
    // Starting at the default makes an absent key give 45. NaN fails fov > 0, and 0 or 180 are
    // rejected because both bounds are strict.
    fov = kDefaultFov;
    if (!entry.contains("fov")) return true;
    if (ReadFloat(entry["fov"], fov) && fov > 0.0f && fov < 180.0f) return true;
    error = "\"fov\" must be a number of degrees above 0 and below 180, got " + Shown(entry["fov"]);
    return false;
}

bool readEntry(const Json& entry, std::optional<RenderCamera>& camera, std::string& error) {
    if (!entry.is_object()) {
        error = "must be an object with a \"position\" and a \"target\", got " + Shown(entry);
        return false;
    }
    if (!OnlyKeys(entry, {"position", "target", "fov"}, error)) return false;
    if (!entry.contains("position") || !entry.contains("target")) {
        error = "needs both a \"position\" and a \"target\"";
        return false;
    }
    Point3 position, target;
    float fov = kDefaultFov;
    if (!ReadPoint3(entry["position"], position, error) || !ReadPoint3(entry["target"], target, error) ||
        !readFov(entry, fov, error))
        return false;
    // The view direction must be a real direction: neither nothing nor beyond the float range.
    const float distance = Length(position - target);
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        error = "\"position\" and \"target\" must be distinct points less than the float range apart";
        return false;
    }
    camera = RenderCamera(position, target, fov);
    return true;
}

}  // namespace

bool ReadCameraEntry(const Json& description, std::optional<RenderCamera>& camera, std::string& error) {
    camera.reset();
    if (!description.is_object() || !description.contains("camera")) return true;
    if (readEntry(description["camera"], camera, error)) return true;
    // Prefixes the entry's reason, giving for example: camera: needs both a "position" and a
    // "target".
    error = "camera: " + error;
    return false;
}
