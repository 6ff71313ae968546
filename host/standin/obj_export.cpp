/*
 * Writes a mesh as OBJ text with a material file beside it, through one file replacement. WriteObj
 * groups the faces by material ID once and hands the same groups to materialText and objText, so
 * each usemtl name has a matching newmtl entry. Both texts are built whole in memory. The material
 * file is added first, then the OBJ, and a replacement of its own is committed only when both were
 * added.
 */
#include "obj_export.h"

#include <charconv>
#include <filesystem>
#include <span>
#include "file_replace.h"
#include "material_colors.h"
#include "material_groups.h"

namespace {

// The shortest text that reads back as the same float, so a reload gives the mesh's own values.
void appendFloat(std::string& text, float v) {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    text.append(digits, end);
}

void appendLine(std::string& text, const char* tag, float a, float b, float c) {
    text += tag;
    for (float v : {a, b, c}) {
        text += ' ';
        appendFloat(text, v);
    }
    text += '\n';
}

// Mesh IDs count from 0, so ID 0 is written as material_1.
std::string materialName(MtlID id) { return "material_" + std::to_string(id + 1); }

std::string materialText(const std::map<MtlID, std::vector<int>>& groups) {
    std::string text;
    for (const auto& [id, faces] : groups) {
        Point3 c = MaterialColor(id);
        text += "newmtl " + materialName(id) + '\n';
        appendLine(text, "Kd", c.x, c.y, c.z);
        // Ambient and specular are black, so the diffuse colour is the material's only colour.
        text += "Ka 0 0 0\nKs 0 0 0\nillum 1\n\n";
    }
    return text;
}

// One corner as v/vt/vn; OBJ counts from 1.
void appendCorner(std::string& text, DWORD vert, const TVFace* mapFace, int corner) {
    std::string v = std::to_string(vert + 1);
    text += ' ';
    text += v;
    text += '/';
    // With no map face the texture index stays empty, giving v//vn for the corner.
    if (mapFace) text += std::to_string(mapFace->t[corner] + 1);
    text += '/';
    // There is one normal per vertex, so the vertex index is also the normal index.
    text += v;
}

std::string objText(Mesh& mesh, const std::string& name, int channel, const std::string& mtlName,
                    const std::map<MtlID, std::vector<int>>& groups) {
    std::string text = "mtllib " + mtlName + "\no " + name + '\n';
    for (int v = 0; v < mesh.numVerts; ++v) appendLine(text, "v", mesh.verts[v].x, mesh.verts[v].y, mesh.verts[v].z);
    UVVert* tv = mesh.mapVerts(channel);
    TVFace* tf = mesh.mapFaces(channel);
    // A null tv writes no vt lines at all.
    for (int t = 0; tv && t < mesh.getNumMapVerts(channel); ++t) {
        text += "vt ";
        appendFloat(text, tv[t].x);
        text += ' ';
        appendFloat(text, tv[t].y);
        text += '\n';
    }
    mesh.buildNormals();
    for (int v = 0; v < mesh.numVerts; ++v) {
        const Point3& n = mesh.getNormal(v);
        appendLine(text, "vn", n.x, n.y, n.z);
    }
    for (const auto& [id, faces] : groups) {
        text += "g " + materialName(id) + "\nusemtl " + materialName(id) + '\n';
        for (int f : faces) {
            text += 'f';
            // Map face f belongs to mesh face f, so face f's texture corners are found at tf + f.
            for (int j = 0; j < 3; ++j) appendCorner(text, mesh.faces[f].v[j], tf ? tf + f : nullptr, j);
            text += '\n';
        }
    }
    return text;
}

bool save(const std::string& path, const std::string& text, FileReplacement& files, std::string& error) {
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return files.Add(path, std::span(&bytes, 1), error);
}

}  // namespace

std::string MtlPathFor(const std::string& objPath) {
    return std::filesystem::path(objPath).replace_extension(".mtl").string();
}

bool WriteObj(Mesh& mesh, const std::string& name, int mapChannel, const std::string& objPath, std::string& error,
              FileReplacement* batch) {
    std::map<MtlID, std::vector<int>> groups = FacesByMaterial(mesh);
    std::string mtlPath = MtlPathFor(objPath);
    std::string mtlName = std::filesystem::path(mtlPath).filename().string();
    FileReplacement own;
    FileReplacement& files = batch ? *batch : own;
    // && stops at the first failed save, so the OBJ is not added when the material file failed;
    // with a batch, committing is left to its caller.
    return save(mtlPath, materialText(groups), files, error) &&
           save(objPath, objText(mesh, name, mapChannel, mtlName, groups), files, error) &&
           (batch || own.Commit(error));
}
