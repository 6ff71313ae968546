/*
 * ReadObj makes one pass over an OBJ file and carries the latest "g" and "usemtl" names forward,
 * so each face records the group and material in effect on its line. ParseObjCorner splits each
 * face corner. ReadMtlColors, LoadGlb and the two accessor readers work on their own. The accessor
 * readers copy count values straight from view.byteOffset + a.byteOffset, so they assume tightly
 * packed 4-byte data of the type asked for.
 */
#pragma once
// Reads exported meshes back as another program would: OBJ text line by line, glTF binaries
// through tinygltf, with the values of an accessor as plain floats or indices.
#include <tiny_gltf.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct ObjCorner {
    // Filled from a corner word "v/vt/vn" by ParseObjCorner.
    int v = 0, vt = 0, vn = 0;  // 1-based as written; 0 when absent
};

struct ObjFace {
    std::string group, material;
    std::array<ObjCorner, 3> corners;
};

struct ObjFile {
    std::string mtllib;
    std::vector<std::array<float, 3>> v, vn;
    std::vector<std::array<float, 2>> vt;
    std::vector<ObjFace> faces;
    int unreadLines = 0;  // lines of a kind the reader does not know
};

// Splits on '/' into at most three parts, and an empty part leaves 0. For example "3//5" gives
// v=3, vt=0, vn=5, and "7" gives only v=7 because the missing slash ends the loop. A non-numeric
// part makes std::stoi throw.
inline ObjCorner ParseObjCorner(const std::string& word) {
    ObjCorner c;
    int* fields[3] = {&c.v, &c.vt, &c.vn};
    std::size_t start = 0;
    // Using <= rather than < lets a trailing slash, as in "3/", read one more empty part as 0.
    for (int i = 0; i < 3 && start <= word.size(); ++i) {
        std::size_t slash = word.find('/', start);
        std::string part = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        *fields[i] = part.empty() ? 0 : std::stoi(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return c;
}

// A file that cannot be opened yields an empty ObjFile, because the first getline fails. Faces are
// read as triangles: a fourth corner word is ignored, and a missing one parses from "" to all
// zeros.
inline ObjFile ReadObj(const std::string& path) {
    ObjFile obj;
    std::ifstream in(path);
    std::string group, material;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        // Blank lines and "o" lines are skipped without being counted in unreadLines.
        if (!(words >> tag) || tag == "o") continue;
        if (tag == "mtllib") words >> obj.mtllib;
        else if (tag == "g") words >> group;
        else if (tag == "usemtl") words >> material;
        else if (tag == "v" || tag == "vn") {
            // Zero-initialised, so coordinates missing from the line read as 0.
            std::array<float, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            (tag == "v" ? obj.v : obj.vn).push_back(p);
        } else if (tag == "vt") {
            std::array<float, 2> t{};
            words >> t[0] >> t[1];
            obj.vt.push_back(t);
        } else if (tag == "f") {
            // Group and material persist from earlier lines until the next "g" or "usemtl".
            ObjFace face{group, material, {}};
            for (ObjCorner& c : face.corners) {
                std::string word;
                words >> word;
                c = ParseObjCorner(word);
            }
            obj.faces.push_back(face);
        } else {
            // Counts any other tag, for example comment lines starting with "#" or "s" lines.
            ++obj.unreadLines;
        }
    }
    return obj;
}

// The diffuse colour of each material of an MTL file.
inline std::map<std::string, std::array<float, 3>> ReadMtlColors(const std::string& path) {
    std::map<std::string, std::array<float, 3>> colors;
    std::ifstream in(path);
    std::string current;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "newmtl") words >> current;
        // Kd is filed under the most recent newmtl name, and a later Kd for the same name
        // overwrites the earlier one.
        if (tag == "Kd") words >> colors[current][0] >> colors[current][1] >> colors[current][2];
    }
    return colors;
}

// Empty on failure, with tinygltf's reason in error.
inline tinygltf::Model LoadGlb(const std::string& path, std::string& error) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string warning;
    // Warnings are dropped, and on failure a default-constructed model comes back instead of the
    // partly filled one.
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, path)) return tinygltf::Model();
    return model;
}

// The floats of a float accessor, components after one another.
inline std::vector<float> AccessorFloats(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& a = model.accessors[index];
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    // Component count times element count; for example a VEC3 accessor of 4 elements gives 12
    // floats.
    std::size_t n = a.count * tinygltf::GetNumComponentsInType(a.type);
    std::vector<float> values(n);
    std::memcpy(values.data(), model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset,
                n * sizeof(float));
    return values;
}

// The indices of an accessor holding 4-byte unsigned indices, one value per element, copied as
// they lie in the buffer.
inline std::vector<uint32_t> AccessorIndices(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& a = model.accessors[index];
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    std::vector<uint32_t> values(a.count);
    std::memcpy(values.data(), model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset,
                a.count * sizeof(uint32_t));
    return values;
}
