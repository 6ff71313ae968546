/*
 * Turns a material entry of a scene description into the host's standard material, reading its
 * diffuse colour, bump amount and up to two texture maps. Each map is created by class name and
 * gets its parameters and ramp markers. Any failure deletes what was being built and returns the
 * reason prefixed with the key it came from.
 */
#include "description_materials.h"

#include "class_directory.h"
#include "description_ramp.h"
#include "host_strings.h"
#include "param_setter.h"
#include "std_mat.h"

namespace {

bool readColor(const Json& value, AColor& color, std::string& error) {
    float rgb[3] = {};
    bool ok = value.is_array() && value.size() == 3;
    // Each channel must read as a float within 0 to 1. For example, [1, 0.5, 0] gives an opaque
    // colour with alpha 1, while [1, 2, 0] or a four-element list is rejected.
    for (std::size_t i = 0; ok && i < 3; ++i) ok = ReadFloat(value[i], rgb[i]) && rgb[i] >= 0.0f && rgb[i] <= 1.0f;
    if (!ok) {
        error = "\"diffuse\" must be [r, g, b] with each 0 to 1, got " + Shown(value);
        return false;
    }
    color = AColor(rgb[0], rgb[1], rgb[2], 1.0f);
    return true;
}

// A texture map of a class by name, with its parameters and ramp markers set; null with the reason
// otherwise.
Texmap* makeMap(const Json& desc, const char* key, std::string& error) {
    // Built by appending: GCC 12 misreads the chained operator+ of this shape as an overlapping copy.
    const auto where = [key](const std::string& why) {
        std::string s = "\"";
        return s.append(key).append("\": ").append(why);
    };
    if (!desc.is_object() || !desc.contains("class") || !desc["class"].is_string()) {
        error = where("a map must be {\"class\": name, \"params\": {...}}, got " + Shown(desc));
        return nullptr;
    }
    if (!OnlyKeys(desc, {"class", "params", "markers"}, error)) {
        error = where(error);
        return nullptr;
    }
    const std::string name = desc["class"].get<std::string>();
    ClassDesc* cd = TheClassDirectory().FindByName(ToMSTR(name), TEXMAP_CLASS_ID);
    auto* map = cd ? static_cast<Texmap*>(cd->Create(FALSE)) : nullptr;
    if (!map) {
        error = where("no loaded module offers a texture map class named \"" + name + "\"");
        return nullptr;
    }
    // A map without params keeps its class defaults. Markers are accepted only on a class that
    // reports ramp markers, and makeMap is handed on so that SetRampMarkers builds maps the same
    // way.
    bool ok = !desc.contains("params") || SetParams(cd, map, desc["params"], error);
    if (ok && desc.contains("markers")) {
        ok = HasRampMarkers(map);
        if (!ok) error = "class \"" + name + "\" has no ramp markers";
        ok = ok && SetRampMarkers(map, desc["markers"], makeMap, error);
    }
    if (!ok) {
        error = where(error);
        // The map belongs to nobody yet, so it is deleted here and the caller only ever receives a
        // complete map.
        map->DeleteThis();
        return nullptr;
    }
    return map;
}

}  // namespace

bool MakeMaterial(const Json& desc, Mtl*& made, std::string& error) {
    made = nullptr;
    if (!desc.is_object()) {
        error = "\"material\" must be an object, got " + Shown(desc);
        return false;
    }
    if (!OnlyKeys(desc, {"diffuse", "bump_amount", "diffuse_map", "bump_map"}, error)) return false;
    auto* mtl = new StdMat();
    bool ok = !desc.contains("diffuse") || readColor(desc["diffuse"], mtl->diffuse, error);
    if (ok && desc.contains("bump_amount") && !ReadFloat(desc["bump_amount"], mtl->bumpAmount)) {
        error = "\"bump_amount\" must be a number in the float range, got " + Shown(desc["bump_amount"]);
        ok = false;
    }
    const std::pair<const char*, int> slots[] = {{"diffuse_map", StdMat::DiffuseSlot}, {"bump_map", StdMat::BumpSlot}};
    for (const auto& [key, slot] : slots) {
        // After the first failure the remaining slots are skipped, so error keeps the first
        // reason.
        if (!ok || !desc.contains(key)) continue;
        Texmap* map = makeMap(desc[key], key, error);
        ok = map != nullptr;
        if (ok) mtl->SetSubTexmap(slot, map);
    }
    if (!ok) {
        // The material is deleted on any failure, and made stays null from the reset at the top.
        mtl->DeleteThis();
        return false;
    }
    made = mtl;
    return true;
}
