#include "generate_command.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include "derived_object.h"
#include "file_checks.h"
#include "file_replace.h"
#include "generate_button.h"
#include "gltf_export.h"
#include "host_interface.h"
#include "host_text.h"
#include "material_groups.h"
#include "module_host.h"
#include "node_mesh.h"
#include "obj_export.h"
#include "scene_description.h"
#include "scene_file.h"
#include "stopwatch.h"

namespace {

// The terrain's class, as scene files know it.
const Class_ID kTerrainClassID(0x14ec440d, 0x700c139b);

// A node whose mesh is written, with its output paths.
struct Terrain {
    INode* node;
    std::string obj, glb;  // output paths
};

bool isTerrain(INode* node) {
    Object* object = node->GetObjectRef();
    return object && object->SuperClassID() == GEOMOBJECT_CLASS_ID && object->ClassID() == kTerrainClassID;
}

// A node other than a terrain with modifiers on its object: its evaluated mesh is written too.
bool isModified(INode* node) {
    Object* object = node->GetObjOrWSMRef();
    return object && IsDerivedObjectClass(object->SuperClassID()) && !isTerrain(node);
}

// A file name from a node name: letters, digits and ". _ -" stay, anything else (a slash, a
// space, a control character) becomes '_'; a leading dot too, so no name hides or climbs.
std::string fileStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) {
        bool kept = std::isalnum(c) || c == '_' || c == '-' || (c == '.' && !stem.empty());
        stem += kept ? static_cast<char>(c) : '_';
    }
    return stem.empty() ? "node" : stem;
}

// Every node of the scene that `which` takes, with the paths its meshes go to; names that come out
// alike as one already taken are told apart by a number.
std::vector<Terrain> findNodes(const std::string& outDir, bool (*which)(INode*), std::set<std::string>& taken) {
    std::vector<Terrain> terrains;
    for (INode* node : TheHost().Scene().Nodes()) {
        if (!which(node)) continue;
        std::string stem = fileStem(Utf8(node->GetName())), unique = stem;
        for (int n = 2; !taken.insert(unique).second; ++n) unique = stem + "_" + std::to_string(n);
        std::string base = (std::filesystem::path(outDir) / unique).string();
        terrains.push_back({node, base + ".obj", base + ".glb"});
    }
    return terrains;
}

// Every file the run writes: the scene file, then each node's meshes.
std::vector<std::string> outputsOf(const std::string& sceneFile, const std::vector<Terrain>& terrains,
                                   const std::vector<Terrain>& modified) {
    std::vector<std::string> files{sceneFile};
    for (const std::vector<Terrain>* nodes : {&terrains, &modified})
        for (const Terrain& t : *nodes) files.insert(files.end(), {t.obj, MtlPathFor(t.obj), t.glb});
    return files;
}

// The terrain's planar map channel, the one its OBJ carries; 1 when the block does not name it.
int planarChannel(INode* node) {
    Object* object = node->GetObjectRef();
    IParamBlock2* block = object->NumParamBlocks() > 0 ? object->GetParamBlock(0) : nullptr;
    const ParamDef* def = block ? block->GetDesc()->GetParamDefByName(_M("MapCh")) : nullptr;
    return def ? block->GetInt(def->id) : 1;
}

void printMesh(std::ostream& out, Mesh& mesh) {
    out << "  " << mesh.numVerts << " points, " << mesh.numFaces << " faces, material IDs";
    std::map<MtlID, std::vector<int>> groups = FacesByMaterial(mesh);
    if (groups.empty()) out << " none";
    for (const auto& group : groups) out << ' ' << group.first + 1;
    out << '\n';
}

bool writeMesh(const Terrain& terrain, Mesh& mesh, int mapChannel, FileReplacement& files, std::string& error) {
    printMesh(std::cout, mesh);
    std::string name = Utf8(terrain.node->GetName());
    Stopwatch clock;
    if (!WriteObj(mesh, name, mapChannel, terrain.obj, error, &files)) return false;
    std::cout << "  wrote " << terrain.obj << " and " << MtlPathFor(terrain.obj) << " (" << clock.Text() << ")\n";
    clock.Restart();
    if (!WriteGlb(mesh, name, terrain.glb, error, &files)) return false;
    std::cout << "  wrote " << terrain.glb << " (" << clock.Text() << ")\n";
    return true;
}

bool generate(const Terrain& terrain, FileReplacement& files, std::string& error) {
    std::cout << "terrain " << QuotedName(terrain.node) << ":\n" << std::flush;
    Stopwatch clock;
    if (!PressGenerateSurface(terrain.node, error)) return false;
    std::cout << "  Generate Surface " << clock.Text()
              << (TheHost().GetCancel() ? ", cancelled: the surface holds what was built until then" : "") << '\n';
    NodeMesh mesh(terrain.node);
    if (!mesh.Get()) {
        error = "node " + QuotedName(terrain.node) + " gives no triangle mesh to export";
        return false;
    }
    // The command itself says nothing of a failed build; the terrain is left without a surface.
    if (mesh.Get()->numFaces == 0) {
        error = "node " + QuotedName(terrain.node) +
                ": Generate Surface made no surface (no spline segment in the Splines list, or too many levels "
                "to fit in memory)";
        return false;
    }
    return writeMesh(terrain, *mesh.Get(), planarChannel(terrain.node), files, error);
}

// A modified node's mesh as its whole pipeline leaves it, terrains already generated.
bool exportModified(const Terrain& node, FileReplacement& files, std::string& error) {
    std::cout << "modified node " << QuotedName(node.node) << ":\n" << std::flush;
    NodeMesh mesh(node.node);
    if (!mesh.Get()) {
        error = "node " + QuotedName(node.node) + " gives no triangle mesh to export";
        return false;
    }
    return writeMesh(node, *mesh.Get(), 1, files, error);
}

bool run(const AppOptions& options, const std::string& description, const std::string& outDir, std::string& error) {
    ModuleHost module;
    Json json;
    std::string sceneFile =
        (std::filesystem::path(outDir) / std::filesystem::path(description).stem()).string() + ".orvscene";
    // Nothing is made in the folder before the description is known good.
    if (!LoadAppModule(options, module, error) || !ReadDescription(description, json, error)) return false;
    Stopwatch clock;
    if (!BuildScene(json, error)) {
        error = description + ": " + error;
        return false;
    }
    std::set<std::string> taken;
    std::vector<Terrain> terrains = findNodes(outDir, isTerrain, taken);
    std::vector<Terrain> modified = findNodes(outDir, isModified, taken);
    OutputFolder folder;
    if (!folder.Make(outDir, error) ||
        !CheckCommandFiles({AppModulePath(options), description}, outputsOf(sceneFile, terrains, modified), error))
        return false;
    std::cout << "built " << description << ": " << TheHost().Scene().Nodes().size() << " nodes, "
              << terrains.size() << (terrains.size() == 1 ? " terrain" : " terrains") << " (" << clock.Text()
              << ")\n";
    // Every file waits under its temporary name until all are written: a run that fails part-way
    // leaves the folder as it found it.
    FileReplacement files;
    for (const Terrain& t : terrains)
        if (!generate(t, files, error)) return false;
    for (const Terrain& m : modified)
        if (!exportModified(m, files, error)) return false;
    clock.Restart();
    if (!SaveScene(sceneFile, error, &files) || !files.Commit(error)) return false;
    folder.Keep();
    std::cout << "saved " << sceneFile << " (" << clock.Text() << ")\n";
    return true;
}

}  // namespace

int GenerateTerrains(const AppOptions& options, const std::string& description, const std::string& outDir) {
    std::string error;
    return run(options, description, outDir.empty() ? "out" : outDir, error) ? 0 : Fail(error);
}
