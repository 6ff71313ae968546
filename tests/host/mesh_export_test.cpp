// The exporters read back as other programs read them: every face where it was, each corner with
// the map coordinates and colour it had, split only where its corners disagree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include "export_readback.h"
#include "gltf_export.h"
#include "material_colors.h"
#include "mesh_fixtures.h"
#include "obj_export.h"

namespace {

using namespace mesh_fixtures;

class MeshExport : public ::testing::Test {
protected:
    // A 2 × 2 grid whose columns carry material IDs 0 and 1. Channel 1 maps it in one piece; on
    // channel 3 each column has map vertices of its own, so the three vertices of the middle line
    // meet the two columns with different coordinates; channel 0 colours each vertex.
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the string's buffer is passed and then kept as
        // the folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalis-export-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        mesh = Grid(2);
        // Channel 1 maps the whole grid as one piece at half scale, and channel 0 gives the vertex
        // colours at a quarter scale.
        AddPlanarMap(mesh, 1, 0.5f);
        AddPlanarMap(mesh, 0, 0.25f);
        mesh.setMapSupport(3);
        // Channel 3 holds two sets of map vertices: the first numVerts for column 0's faces, the
        // rest for column 1's. The two sets differ in value.
        mesh.setNumMapVerts(3, 2 * mesh.numVerts);
        for (int v = 0; v < mesh.numVerts; ++v) {
            mesh.mapVerts(3)[v] = UVVert(float(v), 0.1f * v, 0.0f);
            mesh.mapVerts(3)[mesh.numVerts + v] = UVVert(-float(v), 0.2f * v, 0.0f);
        }
        for (int f = 0; f < mesh.numFaces; ++f) {
            // A face's material ID is its column, and it decides which half of channel 3 the
            // face's corners use.
            int offset = mesh.getFaceMtlIndex(f) == 0 ? 0 : mesh.numVerts;
            const DWORD* v = mesh.faces[f].v;
            mesh.mapFaces(3)[f].setTVerts(v[0] + offset, v[1] + offset, v[2] + offset);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Joins a file name onto the fixture's temporary folder.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The faces in the order the exporters write them: by material ID, then by face.
    std::vector<int> facesInWrittenOrder() {
        std::vector<int> order;
        // Material IDs 0 and 1 are the grid's two columns.
        for (MtlID id : {0, 1})
            for (int f = 0; f < mesh.numFaces; ++f)
                if (mesh.getFaceMtlIndex(f) == id) order.push_back(f);
        return order;
    }

    std::filesystem::path dir;
    Mesh mesh;
};

TEST_F(MeshExport, ObjKeepsFacesGroupsAndTheChosenChannel) {
    std::string error;
    // Channel 3 is the one exported, so the shared middle line gives corners whose coordinates
    // differ between columns.
    ASSERT_TRUE(WriteObj(mesh, "terrain", 3, path("terrain.obj"), error)) << error;
    ObjFile obj = ReadObj(path("terrain.obj"));
    EXPECT_EQ(obj.unreadLines, 0);
    EXPECT_EQ(obj.mtllib, "terrain.mtl");
    // A 2 × 2 grid has 9 vertices. There is one normal per vertex, all 18 map vertices of channel
    // 3 are written, and there are 8 faces.
    ASSERT_EQ(obj.v.size(), 9u);
    EXPECT_EQ(obj.vn.size(), 9u);
    ASSERT_EQ(obj.vt.size(), 18u);
    ASSERT_EQ(obj.faces.size(), 8u);
    std::vector<int> order = facesInWrittenOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        int f = order[i];
        // Group and material names count from 1, so material ID 0 is written as material_1.
        std::string name = "material_" + std::to_string(mesh.getFaceMtlIndex(f) + 1);
        EXPECT_EQ(obj.faces[i].group, name);
        EXPECT_EQ(obj.faces[i].material, name);
        for (int j = 0; j < 3; ++j) {
            const ObjCorner& c = obj.faces[i].corners[j];
            // OBJ indices start at 1, and each corner's normal index equals its vertex index.
            EXPECT_EQ(c.v, int(mesh.faces[f].v[j]) + 1) << "face " << f;
            EXPECT_EQ(c.vn, c.v);
            const UVVert& t = mesh.mapVerts(3)[mesh.mapFaces(3)[f].t[j]];
            ASSERT_GE(c.vt, 1);
            EXPECT_EQ(obj.vt[c.vt - 1][0], t.x) << "face " << f << " corner " << j;
            EXPECT_EQ(obj.vt[c.vt - 1][1], t.y) << "face " << f << " corner " << j;
        }
    }
    for (int v = 0; v < mesh.numVerts; ++v)
        EXPECT_EQ(obj.v[v], (std::array<float, 3>{mesh.verts[v].x, mesh.verts[v].y, mesh.verts[v].z}));

    // The material library has one colour per material name, taken from MaterialColor for that ID.
    auto colors = ReadMtlColors(path("terrain.mtl"));
    ASSERT_EQ(colors.size(), 2u);
    for (MtlID id : {0, 1}) {
        Point3 c = MaterialColor(id);
        EXPECT_EQ(colors["material_" + std::to_string(id + 1)], (std::array<float, 3>{c.x, c.y, c.z}));
    }
}

TEST_F(MeshExport, ObjWithoutTheChannelHasNoTextureCoordinates) {
    std::string error;
    // Channel 7 was never given map support, so the file has no vt lines and each corner's texture
    // index reads as 0.
    ASSERT_TRUE(WriteObj(mesh, "terrain", 7, path("terrain.obj"), error)) << error;
    ObjFile obj = ReadObj(path("terrain.obj"));
    EXPECT_TRUE(obj.vt.empty());
    ASSERT_EQ(obj.faces.size(), 8u);
    for (const ObjCorner& c : obj.faces[0].corners) EXPECT_EQ(c.vt, 0);
}

TEST_F(MeshExport, GlbCarriesEveryChannelSplittingOnlyWhereCornersDiffer) {
    std::string error;
    ASSERT_TRUE(WriteGlb(mesh, "terrain", path("terrain.glb"), error)) << error;
    tinygltf::Model model = LoadGlb(path("terrain.glb"), error);
    ASSERT_EQ(model.meshes.size(), 1u) << error;
    const tinygltf::Mesh& out = model.meshes[0];
    const tinygltf::Value& channels = out.extras.Get("map_channels");
    // Channel 0 goes out as COLOR_0, so only map channels 1 and 3 are listed. They become
    // TEXCOORD_0 and TEXCOORD_1 in that order.
    ASSERT_EQ(channels.ArrayLen(), 2u);
    EXPECT_EQ(channels.Get(0).GetNumberAsInt(), 1);
    EXPECT_EQ(channels.Get(1).GetNumberAsInt(), 3);
    // There is one primitive per material ID.
    ASSERT_EQ(out.primitives.size(), 2u);

    const auto& attributes = out.primitives[0].attributes;
    for (const char* a : {"POSITION", "NORMAL", "COLOR_0", "TEXCOORD_0", "TEXCOORD_1"})
        ASSERT_TRUE(attributes.count(a)) << a;
    // All primitives share these accessors, as checked below, so indices from either primitive
    // refer to the same vertex arrays.
    std::vector<float> pos = AccessorFloats(model, attributes.at("POSITION"));
    std::vector<float> color = AccessorFloats(model, attributes.at("COLOR_0"));
    std::vector<float> uv1 = AccessorFloats(model, attributes.at("TEXCOORD_0"));
    std::vector<float> uv3 = AccessorFloats(model, attributes.at("TEXCOORD_1"));
    // The middle line's three vertices stand twice, once for each column's map vertices.
    EXPECT_EQ(pos.size(), 3u * 12);

    std::vector<int> order = facesInWrittenOrder();
    std::size_t next = 0;
    for (std::size_t p = 0; p < out.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = out.primitives[p];
        EXPECT_EQ(prim.attributes, attributes);
        const tinygltf::Material& material = model.materials[prim.material];
        EXPECT_EQ(material.name, "material_" + std::to_string(p + 1));
        Point3 c = MaterialColor(MtlID(p));
        EXPECT_EQ(material.pbrMetallicRoughness.baseColorFactor, (std::vector<double>{c.x, c.y, c.z, 1.0}));
        std::vector<uint32_t> indices = AccessorIndices(model, prim.indices);
        // Each column has 4 faces of 3 corners each.
        ASSERT_EQ(indices.size(), 12u);
        for (std::size_t k = 0; k < indices.size(); ++k) {
            // k / 3 is the face within the primitive and k % 3 is its corner. next moves past the
            // faces of earlier primitives in written order.
            int f = order[next + k / 3], j = int(k % 3);
            uint32_t g = indices[k];
            const Point3& v = mesh.verts[mesh.faces[f].v[j]];
            EXPECT_EQ(Point3(pos[3 * g], pos[3 * g + 1], pos[3 * g + 2]), v) << "face " << f << " corner " << j;
            const UVVert& c0 = mesh.mapVerts(0)[mesh.mapFaces(0)[f].t[j]];
            EXPECT_EQ(Point3(color[3 * g], color[3 * g + 1], color[3 * g + 2]), c0);
            const UVVert& t1 = mesh.mapVerts(1)[mesh.mapFaces(1)[f].t[j]];
            EXPECT_EQ(uv1[2 * g], t1.x);
            // The V coordinate is flipped to 1 - y, and so is channel 3 below.
            EXPECT_EQ(uv1[2 * g + 1], 1.0f - t1.y);
            const UVVert& t3 = mesh.mapVerts(3)[mesh.mapFaces(3)[f].t[j]];
            EXPECT_EQ(uv3[2 * g], t3.x) << "face " << f << " corner " << j;
            EXPECT_EQ(uv3[2 * g + 1], 1.0f - t3.y);
        }
        next += indices.size() / 3;
    }
}

TEST_F(MeshExport, GlbStandsUpInGltfAxes) {
    std::string error;
    ASSERT_TRUE(WriteGlb(mesh, "terrain", path("terrain.glb"), error)) << error;
    tinygltf::Model model = LoadGlb(path("terrain.glb"), error);
    ASSERT_EQ(model.nodes.size(), 1u) << error;
    const std::vector<double>& q = model.nodes[0].rotation;
    ASSERT_EQ(q.size(), 4u);
    // The host's up, z, turned by the node's quaternion (x, y, z, w), must be glTF's up, y.
    double x = q[0], y = q[1], z = q[2], w = q[3];
    // These three values are the third column of the quaternion's rotation matrix, which is the
    // image of +z. It must be (0, 1, 0).
    EXPECT_NEAR(2 * (x * z + y * w), 0.0, 1e-9);
    EXPECT_NEAR(2 * (y * z - x * w), 1.0, 1e-9);
    EXPECT_NEAR(1 - 2 * (x * x + y * y), 0.0, 1e-9);
}

TEST_F(MeshExport, EmptyMeshIsAValidFileWithoutGeometry) {
    Mesh empty;
    std::string error;
    ASSERT_TRUE(WriteGlb(empty, "terrain", path("empty.glb"), error)) << error;
    tinygltf::Model model = LoadGlb(path("empty.glb"), error);
    // An empty mesh still gets its node but no mesh, so the file stays valid without geometry.
    EXPECT_EQ(model.nodes.size(), 1u) << error;
    EXPECT_TRUE(model.meshes.empty());
    ASSERT_TRUE(WriteObj(empty, "terrain", 1, path("empty.obj"), error)) << error;
    EXPECT_TRUE(ReadObj(path("empty.obj")).faces.empty());
}

TEST_F(MeshExport, UnwritableFolderFailsWithAReason) {
    std::string error;
    // The missing subfolder makes the write fail, and the error must name the path that could not
    // be written.
    EXPECT_FALSE(WriteGlb(mesh, "terrain", path("missing/terrain.glb"), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(WriteObj(mesh, "terrain", 1, path("missing/terrain.obj"), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
