#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <zlib.h>
#include "class_directory.h"
#include "host_interface.h"
#include "scene_file.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"

namespace {

namespace fs = std::filesystem;

// A scene of two contour lines and a terrain listing them, with a few values off their defaults.
class SceneRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        TheClassDirectory().Add(GetLandObjectDesc());
        TheHost().ResetScene();
        dir = fs::temp_directory_path() / ("orvalis_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "scene.orvscene").string();

        HostInterface& host = TheHost();
        INode* contours[2];
        for (int i = 0; i < 2; ++i) {
            auto* shape = new SplineShape();
            PolyLine& line = shape->shape.NewLine();
            for (int k = 0; k < 4; ++k)
                line.Append(PolyPt(Point3(static_cast<float>(k & 1), static_cast<float>(k >> 1), static_cast<float>(i))));
            line.Close();
            contours[i] = host.CreateObjectNode(shape);
            contours[i]->SetName(i ? _M("contour 2") : _M("contour 1"));
        }
        land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
        INode* terrain = host.CreateObjectNode(land);
        terrain->SetNodeTM(0, TransMatrix(Point3(5.0f, 6.0f, 7.0f)));
        IParamBlock2* pb = land->ParamBlock();
        pb->SetValue(pb_spline_node, 0, contours[0], 0);
        pb->SetValue(pb_spline_node, 0, contours[1], 3);  // a hole at 1 and 2
        pb->SetValue(pb_iterations, 0, 8);
        pb->SetValue(pb_slope_up, 0, 30.0f, 199);
        pb->SetValue(pb_insert_type, 0, 2, 17);
        pb->SetValue(pb_globalangle, 0, 12.5f);
        Mesh& m = land->TerrainMesh();
        m.setNumVerts(3);
        m.setVert(1, Point3(1.0f, 0.0f, 2.0f));
        m.setNumFaces(1);
        m.faces[0].setVerts(0, 1, 2);
    }
    void TearDown() override {
        TheHost().ResetScene();
        fs::remove_all(dir);
    }

    LandObject* loadedLand() {
        INode* node = TheHost().GetINodeByName(_M("Vendaro_001"));
        return node ? static_cast<LandObject*>(node->GetObjectRef()) : nullptr;
    }

    std::vector<unsigned char> savedBytes() {
        std::string error;
        EXPECT_TRUE(SaveScene(path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes the content as a file whose checksum matches again, so only the damage inside is
    // left for the loader to find; returns its path.
    std::string withChecksum(std::vector<unsigned char> content) {
        auto crc = static_cast<unsigned int>(crc32(0L, content.data() + kHeader, static_cast<uInt>(content.size() - kHeader)));
        std::memcpy(content.data() + kHeader - 4, &crc, 4);
        std::string broken = (dir / "broken.orvscene").string();
        std::ofstream(broken, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return broken;
    }

    // Where the object index of the node-th node record lies (nodes are stored in creation order
    // here: the two contours, then the terrain).
    static std::size_t nodeObjectIndexAt(const std::vector<unsigned char>& bytes, int node) {
        std::size_t at = kHeader + 6;
        for (int i = 0; i < node; ++i) {
            std::uint32_t length = 0;
            std::memcpy(&length, bytes.data() + at + 2, 4);
            at += 6 + length;
        }
        return at + 6 + 16;
    }

    // The header chunk, whose last four bytes are the checksum.
    static constexpr std::size_t kHeader = 18;

    fs::path dir;
    std::string path;
    LandObject* land = nullptr;
};

TEST_F(SceneRoundTrip, EveryValueEntryAndMeshComesBack) {
    std::string error;
    ASSERT_TRUE(SaveScene(path, error)) << error;
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(path, error)) << error;

    LandObject* loaded = loadedLand();
    ASSERT_NE(loaded, nullptr);
    IParamBlock2* pb = loaded->ParamBlock();
    ASSERT_NE(pb->GetINode(pb_spline_node, 0, 0), nullptr);
    EXPECT_EQ(MSTR(pb->GetINode(pb_spline_node, 0, 0)->GetName()), MSTR(_M("contour 1")));
    EXPECT_EQ(MSTR(pb->GetINode(pb_spline_node, 0, 3)->GetName()), MSTR(_M("contour 2")));
    EXPECT_EQ(pb->GetINode(pb_spline_node, 0, 1), nullptr);
    EXPECT_EQ(pb->GetInt(pb_iterations), 8);
    EXPECT_EQ(pb->GetFloat(pb_slope_up, 0, 199), 30.0f);
    EXPECT_EQ(pb->GetFloat(pb_slope_up, 0, 198), 45.0f);
    EXPECT_EQ(pb->GetInt(pb_insert_type, 0, 17), 2);
    EXPECT_EQ(pb->GetFloat(pb_globalangle), 12.5f);
    EXPECT_EQ(pb->GetOwner(), loaded);
    EXPECT_EQ(loaded->TerrainMesh().getNumFaces(), 1);
    EXPECT_EQ(loaded->TerrainMesh().getVert(1), Point3(1.0f, 0.0f, 2.0f));
    INode* terrain = TheHost().GetINodeByName(_M("Vendaro_001"));
    EXPECT_EQ(terrain->GetNodeTM(0).GetTrans(), Point3(5.0f, 6.0f, 7.0f));
    auto* contour = static_cast<SplineShape*>(TheHost().GetINodeByName(_M("contour 2"))->GetObjectRef());
    EXPECT_EQ(contour->shape.numLines, 1);
    EXPECT_TRUE(contour->shape.lines[0].IsClosed());
}

TEST_F(SceneRoundTrip, DamagedOrTruncatedFilesAreRefusedAndTheSceneStays) {
    std::string error;
    ASSERT_TRUE(SaveScene(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string broken = (dir / "broken.orvscene").string();
    auto attempt = [&](const std::vector<char>& content) {
        std::ofstream(broken, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
        std::string why;
        EXPECT_FALSE(LoadScene(broken, why)) << content.size();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(loadedLand(), land) << "the scene in memory is untouched";
    };
    for (std::size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 16) attempt(std::vector<char>(bytes.begin(), bytes.begin() + cut));
    // A chunk length claiming more than the file holds, deep inside.
    std::vector<char> lying = bytes;
    lying[bytes.size() / 2] = static_cast<char>(0x7f);
    lying[bytes.size() / 2 + 1] = static_cast<char>(0x7f);
    std::ofstream(broken, std::ios::binary | std::ios::trunc).write(lying.data(), static_cast<std::streamsize>(lying.size()));
    std::string why;
    LoadScene(broken, why);  // whatever it says, it must not crash
    EXPECT_FALSE(LoadScene((dir / "missing.orvscene").string(), why));
}

// Files that are whole and checksummed but whose indices point at objects of the wrong kind.
TEST_F(SceneRoundTrip, ReferencesToTheWrongKindOfObjectAreRefused) {
    const std::vector<unsigned char> bytes = savedBytes();
    // Objects are numbered as reached: the two contours (0, 1), the terrain (2), its block (3).
    std::vector<unsigned char> nodeOnBlock = bytes;
    const std::size_t firstNodeObject = nodeObjectIndexAt(bytes, 0);
    ASSERT_EQ(nodeOnBlock[firstNodeObject], 0);
    nodeOnBlock[firstNodeObject] = 3;

    // The terrain's one reference (kind object, index 3) turned toward a contour.
    std::vector<unsigned char> blockOnShape = bytes;
    const unsigned char terrainRefs[] = {0x12, 0x22, 12, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0};
    auto at = std::search(blockOnShape.begin(), blockOnShape.end(), std::begin(terrainRefs), std::end(terrainRefs));
    ASSERT_NE(at, blockOnShape.end());
    *(at + 14) = 0;

    for (const auto& content : {nodeOnBlock, blockOnShape}) {
        std::string why;
        EXPECT_FALSE(LoadScene(withChecksum(content), why));
        EXPECT_NE(why.find("points at"), std::string::npos) << why;
        EXPECT_EQ(loadedLand(), land);
    }
}

// A terrain that no node shows, listed before the block it owns: both are released on loading, and
// the rest of the scene loads as saved.
TEST_F(SceneRoundTrip, ObjectsNothingKeepsAreReleased) {
    std::vector<unsigned char> bytes = savedBytes();
    const std::size_t terrainObject = nodeObjectIndexAt(bytes, 2);
    ASSERT_EQ(bytes[terrainObject], 2);
    std::memset(bytes.data() + terrainObject, 0xff, 4);  // -1: no object

    std::string error;
    ASSERT_TRUE(LoadScene(withChecksum(bytes), error)) << error;
    INode* terrain = TheHost().GetINodeByName(_M("Vendaro_001"));
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetObjectRef(), nullptr);
    INode* contour = TheHost().GetINodeByName(_M("contour 2"));
    ASSERT_NE(contour, nullptr);
    EXPECT_NE(contour->GetObjectRef(), nullptr);
}

}  // namespace
