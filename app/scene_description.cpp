#include "scene_description.h"

#include <numbers>
#include <set>
#include "description_materials.h"
#include "description_modifiers.h"
#include "description_objects.h"
#include "file_read.h"
#include "host_interface.h"
#include "host_strings.h"
#include "inode.h"
#include "mtl.h"
#include "modifier.h"
#include "param_setter.h"

namespace {

// Printing a value and copying it recurse once per level, so deeper descriptions are refused as
// they are read; real ones are a handful of levels deep.
constexpr int kDeepestNesting = 256;

// An object whose parameters wait until every node exists.
struct PendingParams {
    std::string node;
    ClassDesc* cd;
    ReferenceTarget* object;
    const Json* params;
};

bool readTransform(const Json& node, Matrix3& tm, std::string& error) {
    Point3 position, scale(1.0f, 1.0f, 1.0f);
    float degrees = 0.0f;
    if (node.contains("position") && !ReadPoint3(node["position"], position, error)) return false;
    if (node.contains("rotation") && !ReadFloat(node["rotation"], degrees)) {
        error = "\"rotation\" must be a number of degrees about the z axis in the float range, got " +
                Shown(node["rotation"]);
        return false;
    }
    if (node.contains("scale")) {
        const Json& s = node["scale"];
        float uniform = 1.0f;
        if (!(s.is_number() ? ReadFloat(s, uniform) : ReadPoint3(s, scale, error))) {
            error = "\"scale\" must be a number or a point [x, y, z] in the float range, got " + Shown(s);
            return false;
        }
        if (s.is_number()) scale = Point3(uniform, uniform, uniform);
    }
    tm = ScaleMatrix(scale) * RotateZMatrix(degrees * std::numbers::pi_v<float> / 180.0f) * TransMatrix(position);
    return true;
}

bool readWireColor(const Json& node, DWORD& color, std::string& error) {
    if (!node.contains("wire_color")) return true;
    const Json& c = node["wire_color"];
    long long rgb[3] = {};
    bool ok = c.is_array() && c.size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i) ok = ReadInteger(c[i], 0, 255, rgb[i]);
    if (!ok) {
        error = "\"wire_color\" must be [r, g, b] with each 0 to 255, got " + Shown(c);
        return false;
    }
    // The host keeps colours as Win32 does: red in the low byte.
    color = static_cast<DWORD>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
    return true;
}

bool buildNode(const Json& desc, std::set<std::string>& names, std::vector<PendingParams>& pending,
               std::string& error) {
    if (!desc.is_object() || !desc.contains("name") || !desc["name"].is_string()) {
        error = "every node must be an object with a \"name\", got " + Shown(desc);
        return false;
    }
    std::string name = desc["name"].get<std::string>();
    if (!names.insert(name).second) {
        error = "two nodes are named \"" + name + "\"";
        return false;
    }
    Matrix3 tm;
    DWORD color = 0;
    bool ok = OnlyKeys(desc, {"name", "position", "rotation", "scale", "wire_color", "object", "material", "modifiers"}, error) &&
              readTransform(desc, tm, error) && readWireColor(desc, color, error);
    if (ok && !desc.contains("object")) {
        ok = false;
        error = "no \"object\"";
    }
    DescribedObject made;
    Mtl* mtl = nullptr;
    if (ok && desc.contains("material")) ok = MakeMaterial(desc["material"], mtl, error);
    if (!ok || !MakeObject(desc["object"], made, error)) {
        if (mtl) mtl->DeleteThis();
        error = "node \"" + name + "\": " + error;
        return false;
    }
    INode* node = TheHost().CreateObjectNode(made.object);
    node->SetName(ToMSTR(name).c_str());
    node->SetNodeTM(0, tm);
    if (desc.contains("wire_color")) node->SetWireColor(color);
    if (mtl) node->SetMtl(mtl);
    if (made.cd) pending.push_back({name, made.cd, made.object, made.params});
    std::vector<DescribedModifier> mods;
    if (desc.contains("modifiers") && !ApplyModifiers(desc["modifiers"], node, mods, error)) {
        error = "node \"" + name + "\": " + error;
        return false;
    }
    for (const DescribedModifier& m : mods) pending.push_back({name, m.cd, m.mod, m.params});
    return true;
}

bool buildNodes(const Json& description, std::string& error) {
    if (!description.is_object() || !description.contains("nodes") || !description["nodes"].is_array()) {
        error = "a scene description is an object with a list of \"nodes\"";
        return false;
    }
    // The camera is the renderer's (camera_entry.h): the scene itself keeps none.
    if (!OnlyKeys(description, {"nodes", "camera"}, error)) return false;
    std::set<std::string> names;
    std::vector<PendingParams> pending;
    for (const Json& node : description["nodes"])
        if (!buildNode(node, names, pending, error)) return false;
    for (const PendingParams& p : pending) {
        if (!p.params || SetParams(p.cd, p.object, *p.params, error)) continue;
        error = "node \"" + p.node + "\": " + error;
        return false;
    }
    return true;
}

// The JSON library's message without the exception tag it leads with, which the user has no use
// for, and cut short: it quotes the offending token, which may be as long as the file.
std::string libraryMessage(const Json::exception& e) {
    constexpr std::size_t kLongest = 200;
    std::string what = e.what();
    std::size_t tagEnd = what.find("] ");
    what.erase(0, tagEnd == std::string::npos ? 0 : tagEnd + 2);
    return what.size() <= kLongest ? what : what.substr(0, kLongest) + "...";
}

}  // namespace

bool ReadDescription(const std::string& path, Json& description, std::string& error) {
    std::string text;
    return ReadFileContent(path, text, error) && ParseDescription(text, path, description, error);
}

bool ParseDescription(const std::string& text, const std::string& source, Json& description,
                      std::string& error) {
    // A container the parser opens at depth d is nested d + 1 deep. One too deep is dropped with all
    // that follows, and the description refused, before anything walks it.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        tooDeep = tooDeep || (opens && depth >= kDeepestNesting);
        return !tooDeep;
    };
    try {
        description = Json::parse(text, limitDepth);
    } catch (const Json::exception& e) {
        error = source + ": " + libraryMessage(e);
        return false;
    }
    if (!tooDeep) return true;
    description = Json();
    error = source + ": nested deeper than " + std::to_string(kDeepestNesting) + " levels";
    return false;
}

bool BuildScene(const Json& description, std::string& error) {
    if (buildNodes(description, error)) return true;
    TheHost().ResetScene();
    return false;
}
