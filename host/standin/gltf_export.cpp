/*
 * Builds a binary glTF of one mesh and hands its bytes to the file replacement. splitVertices
 * first turns the mesh's face corners into glTF vertices. addVertexAttributes then writes a
 * position, a normal and one set per kept map channel for each of those vertices into the model's
 * single buffer. addMesh cuts the faces into one indexed primitive per material ID, and every
 * primitive shares the same attribute accessors. model wraps that mesh in a rotated node and
 * scene, and WriteGlb serialises the whole model to memory before anything touches the disk.
 */
#include "gltf_export.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <span>
#include "file_replace.h"
#include "material_colors.h"
#include "material_groups.h"

namespace {

// The glTF vertices of a mesh: a mesh vertex once for each distinct set of map vertices that its
// corners use over the channels kept.
struct SplitVertices {
    std::vector<int> channels;       // the map channels the mesh holds, rising
    std::vector<int> source;         // the mesh vertex of each glTF vertex
    // Laid out row by row: glTF vertex g's map vertex for channels[c] sits at g * channels.size()
    // + c.
    std::vector<DWORD> mapVerts;     // channels.size() map vertices per glTF vertex
    std::vector<uint32_t> corners;   // the glTF vertex of each face corner, 3 per face
};

// A corner's key is its map vertex on every kept channel. The corner reuses a glTF vertex of the
// same mesh vertex whose key is equal, or else makes a new one. Example with channels {0, 1}: a
// corner at mesh vertex 5 with key (3, 4) makes glTF vertex 0. A later corner at vertex 5 with key
// (3, 9) makes glTF vertex 1, and another one at 5 with (3, 4) reuses 0.
SplitVertices splitVertices(Mesh& mesh) {
    SplitVertices split;
    for (int ch = 0; ch < mesh.getNumMaps(); ++ch)
        if (mesh.mapSupport(ch)) split.channels.push_back(ch);
    const std::size_t width = split.channels.size();
    // For each mesh vertex, the glTF vertices made from it so far, so a corner compares its key
    // only against the splits of its own vertex.
    std::vector<std::vector<uint32_t>> byVertex(mesh.numVerts);
    std::vector<DWORD> key(width);
    split.corners.reserve(3 * static_cast<std::size_t>(mesh.numFaces));
    for (int f = 0; f < mesh.numFaces; ++f)
        for (int j = 0; j < 3; ++j) {
            DWORD v = mesh.faces[f].v[j];
            for (std::size_t c = 0; c < width; ++c) key[c] = mesh.mapFaces(split.channels[c])[f].t[j];
            // UINT32_MAX marks that no earlier split of this vertex matched.
            uint32_t found = UINT32_MAX;
            for (uint32_t g : byVertex[v])
                if (std::equal(key.begin(), key.end(), split.mapVerts.begin() + g * width)) found = g;
            if (found == UINT32_MAX) {
                // A new glTF vertex takes the next index, which keeps source, mapVerts and corners
                // in step.
                found = static_cast<uint32_t>(split.source.size());
                split.source.push_back(static_cast<int>(v));
                split.mapVerts.insert(split.mapVerts.end(), key.begin(), key.end());
                byVertex[v].push_back(found);
            }
            split.corners.push_back(found);
        }
    return split;
}

// Appends the values to the model's one buffer as a view of their own and returns the accessor.
int addAccessor(tinygltf::Model& model, std::span<const unsigned char> bytes, int target, int componentType,
                int type, std::size_t count) {
    // Every view lands in buffer 0, at an offset equal to the buffer's size before this append.
    // Each caller appends 4-byte floats or 32-bit indices, so every offset stays a multiple of 4,
    // as glTF accessors need.
    std::vector<unsigned char>& data = model.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = bytes.size();
    view.target = target;
    data.insert(data.end(), bytes.begin(), bytes.end());
    model.bufferViews.push_back(view);

    tinygltf::Accessor accessor;
    // The view and the accessor just pushed are the last of their lists, so their indices are the
    // list size minus one.
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

int addFloats(tinygltf::Model& model, const std::vector<float>& values, int type, int perElement) {
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(values.data()),
                                         values.size() * sizeof(float));
    // The element count is the number of values divided by the components per element: 12 floats
    // read as VEC3 give 4 positions.
    return addAccessor(model, bytes, TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                       values.size() / perElement);
}

// A unit normal for every glTF vertex; a vertex whose faces give no direction points up.
Point3 unitNormal(Mesh& mesh, int v) {
    // Only lengths over 0.5 are accepted. A unit normal passes, while a zero or non-finite one
    // becomes host up, which the root node's turn makes glTF's y up.
    Point3 n = mesh.getNormal(v);
    float length = n.Length();
    return std::isfinite(length) && length > 0.5f ? n : Point3(0.0f, 0.0f, 1.0f);
}

void addVertexAttributes(tinygltf::Model& model, Mesh& mesh, const SplitVertices& split,
                         std::map<std::string, int>& attributes) {
    const std::size_t count = split.source.size(), width = split.channels.size();
    std::vector<float> positions, normals;
    // The bounds start at plus and minus infinity and take in every position. glTF asks for min
    // and max on POSITION accessors, and model calls this only when faces exist, so at least one
    // vertex sets them.
    std::vector<double> lo(3, INFINITY), hi(3, -INFINITY);
    // Normals are built before the loop reads them through unitNormal.
    mesh.buildNormals();
    for (int v : split.source) {
        const Point3& p = mesh.verts[v];
        Point3 n = unitNormal(mesh, v);
        positions.insert(positions.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], double(p[a]));
            hi[a] = std::max(hi[a], double(p[a]));
        }
    }
    attributes["POSITION"] = addFloats(model, positions, TINYGLTF_TYPE_VEC3, 3);
    // The POSITION accessor is the one just pushed, so back() is where its bounds go.
    model.accessors.back().minValues = lo;
    model.accessors.back().maxValues = hi;
    attributes["NORMAL"] = addFloats(model, normals, TINYGLTF_TYPE_VEC3, 3);

    // Counts only channels 1 and up, so set numbers have no gaps. For example, channels {0, 2, 5}
    // give COLOR_0, then TEXCOORD_0 from channel 2 and TEXCOORD_1 from channel 5.
    int texcoord = 0;
    for (std::size_t c = 0; c < width; ++c) {
        const UVVert* tv = mesh.mapVerts(split.channels[c]);
        std::vector<float> values;
        for (std::size_t g = 0; g < count; ++g) {
            const UVVert& t = tv[split.mapVerts[g * width + c]];
            // Channel 0 keeps all three components as a colour. Other channels keep u and flip v,
            // so a v of 0.25 becomes 0.75.
            if (split.channels[c] == 0)
                values.insert(values.end(), {t.x, t.y, t.z});
            else
                values.insert(values.end(), {t.x, 1.0f - t.y});
        }
        if (split.channels[c] == 0)
            attributes["COLOR_0"] = addFloats(model, values, TINYGLTF_TYPE_VEC3, 3);
        else
            attributes["TEXCOORD_" + std::to_string(texcoord++)] = addFloats(model, values, TINYGLTF_TYPE_VEC2, 2);
    }
}

// Names count from 1 like the users' IDs, so face ID 0 becomes material_1. The base colour is the
// ID's palette colour, opaque, with no metal and full roughness.
tinygltf::Material material(MtlID id) {
    tinygltf::Material m;
    m.name = "material_" + std::to_string(id + 1);
    Point3 c = MaterialColor(id);
    m.pbrMetallicRoughness.baseColorFactor = {c.x, c.y, c.z, 1.0};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 1.0;
    return m;
}

void addMesh(tinygltf::Model& model, Mesh& mesh, const std::string& name) {
    SplitVertices split = splitVertices(mesh);
    tinygltf::Mesh out;
    out.name = name;
    std::map<std::string, int> attributes;
    addVertexAttributes(model, mesh, split, attributes);
    // Lists the channels behind the TEXCOORD sets, in their order; channel 0 travels as COLOR_0
    // and is left out.
    std::vector<tinygltf::Value> channels;
    for (int ch : split.channels)
        if (ch > 0) channels.emplace_back(ch);
    out.extras = tinygltf::Value(tinygltf::Value::Object{{"map_channels", tinygltf::Value(channels)}});

    // Each group's faces become indices through corners: face f's corners sit at 3f, 3f+1 and
    // 3f+2.
    for (const auto& [id, faces] : FacesByMaterial(mesh)) {
        std::vector<uint32_t> indices;
        indices.reserve(3 * faces.size());
        for (int f : faces)
            for (int j = 0; j < 3; ++j) indices.push_back(split.corners[3 * static_cast<std::size_t>(f) + j]);
        tinygltf::Primitive primitive;
        primitive.attributes = attributes;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // The material pushed below takes this index, so primitives and materials stay paired one
        // to one.
        primitive.material = static_cast<int>(model.materials.size());
        std::span bytes(reinterpret_cast<const unsigned char*>(indices.data()), indices.size() * sizeof(uint32_t));
        primitive.indices = addAccessor(model, bytes, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
        model.materials.push_back(material(id));
        out.primitives.push_back(primitive);
    }
    model.meshes.push_back(out);
}

tinygltf::Model model(Mesh& mesh, const std::string& name) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "orvalis_app";
    m.buffers.resize(1);
    tinygltf::Node node;
    node.name = name;
    // A quarter turn about x takes the host's z-up axes to glTF's y-up ones: (x, y, z) -> (x, z, -y).
    node.rotation = {-std::sqrt(0.5), 0.0, 0.0, std::sqrt(0.5)};
    // glTF has no mesh without a primitive: an empty terrain is a node alone.
    if (mesh.numFaces > 0) {
        addMesh(m, mesh, name);
        node.mesh = 0;
    }
    m.nodes.push_back(node);
    m.scenes.push_back(tinygltf::Scene());
    m.scenes[0].nodes = {0};
    m.defaultScene = 0;
    // With no faces, no bytes were added, and the empty buffer is dropped instead of being
    // written.
    if (m.buffers[0].data.empty()) m.buffers.clear();
    return m;
}

}  // namespace

bool WriteGlb(Mesh& mesh, const std::string& name, const std::string& path, std::string& error,
              FileReplacement* batch) {
    tinygltf::Model m = model(mesh, name);
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The flags mean no pretty printing and binary output. The GLB is built in memory, so a
    // failure here touches no file.
    if (!writer.WriteGltfSceneToStream(&m, stream, false, true)) {
        error = "cannot make the glTF content of " + path;
        return false;
    }
    std::string bytes = stream.str();
    std::span<const unsigned char> part(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The whole GLB goes as a single part. With a batch, it reaches the path only when the batch
    // is committed.
    return ReplaceFileContent(path, std::span(&part, 1), error, batch);
}
