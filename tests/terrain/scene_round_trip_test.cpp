#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include "class_directory.h"
#include "host_interface.h"
#include "scene_file.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "tests/address_space_limit.h"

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

    // Saves the scene, empties it and loads the file again; the terrain that came back, or null.
    LandObject* reloaded() {
        std::string error;
        if (!SaveScene(path, error)) return ADD_FAILURE() << error, nullptr;
        TheHost().ResetScene();
        if (!LoadScene(path, error)) return ADD_FAILURE() << error, nullptr;
        return loadedLand();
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
        StampSceneChecksum(content);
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

    // Where the bytes that follow the first run equal to `pattern` begin, plus `skip`.
    static std::size_t after(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& pattern,
                             std::size_t skip = 0) {
        auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
        EXPECT_NE(at, bytes.end());
        return static_cast<std::size_t>(at - bytes.begin()) + pattern.size() + skip;
    }

    // The header chunk, whose last four bytes are the checksum.
    static constexpr std::size_t kHeader = 18;

    fs::path dir;
    std::string path;
    LandObject* land = nullptr;
};

TEST_F(SceneRoundTrip, EveryValueEntryAndMeshComesBack) {
    LandObject* loaded = reloaded();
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

TEST_F(SceneRoundTrip, HeightsAfterLoadingEqualThoseOfTheSavedMesh) {
    // A 4 x 4 grid of bumps in two triangles a cell.
    Mesh& m = land->TerrainMesh();
    m.setNumVerts(25);
    for (int i = 0; i < 25; ++i)
        m.setVert(i, Point3(float(i % 5), float(i / 5), std::sin(float(i) * 1.7f) + float(i % 3)));
    m.setNumFaces(32);
    for (int c = 0; c < 16; ++c) {
        const int a = c / 4 * 5 + c % 4;
        m.faces[2 * c].setVerts(a, a + 1, a + 6);
        m.faces[2 * c + 1].setVerts(a, a + 6, a + 5);
    }
    MeshFaceIndex before;
    before.Build(m);

    LandObject* loaded = reloaded();
    ASSERT_NE(loaded, nullptr);
    for (int i = 0; i < 200; ++i) {
        const Point3 p(float(i % 20) * 0.23f - 0.2f, float(i / 20) * 0.47f - 0.1f, 0.0f);
        float h = 0.0f;
        before.HeightAt(Point2(p.x, p.y), h);
        EXPECT_EQ(loaded->GetSurfaceHeight(p), h) << p.x << ", " << p.y;
    }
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

// Stored parameter records: chunk ID, chunk length, parameter ID, two zero bytes, entry count.
const std::vector<unsigned char> kIterations = {0x01, 0x01, 12, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0};
const std::vector<unsigned char> kDummySize = {0x00, 0x01, 12, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0};
const std::vector<unsigned char> kSlopeUp = {0x00, 0x01, 0x28, 0x03, 0, 0, 3, 0, 0, 0, 200, 0, 0, 0};
const std::vector<unsigned char> kMapChannels = {0x01, 0x01, 0x28, 0x03, 0, 0, 15, 0, 0, 0, 200, 0, 0, 0};

// A stored value beyond its parameter's range loads as the nearest bound, as if set by hand.
TEST_F(SceneRoundTrip, LoadedValuesOutsideTheirRangeComeToTheNearestBound) {
    const struct {
        const char* what;
        const std::vector<unsigned char>& record;
        int entry;
        float stored;  // written as an integer for integer parameters
        ParamID id;
        float loaded;
    } cases[] = {
        {"Interations far above", kIterations, 0, 1000000, pb_iterations, 16},
        {"Interations below", kIterations, 0, -3, pb_iterations, 1},
        {"Map_ch entry below", kMapChannels, 0, 0, pb_map_ch, 1},
        {"Slope_Up last entry above", kSlopeUp, 199, 90.0f, pb_slope_up, 85.0f},
        {"Dummy_Size huge", kDummySize, 0, 1e30f, pb_dummy_size, 1e8f},
        {"Dummy_Size negative", kDummySize, 0, -1.0f, pb_dummy_size, 0.0001f},
    };
    const std::vector<unsigned char> bytes = savedBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> content = bytes;
        std::size_t at = after(content, c.record, 4 * static_cast<std::size_t>(c.entry));
        bool isFloat = c.record[0] == 0x00;
        int asInt = static_cast<int>(c.stored);
        std::memcpy(content.data() + at, isFloat ? static_cast<const void*>(&c.stored) : &asInt, 4);
        std::string error;
        ASSERT_TRUE(LoadScene(withChecksum(content), error)) << error;
        IParamBlock2* pb = loadedLand()->ParamBlock();
        EXPECT_EQ(isFloat ? pb->GetFloat(c.id, 0, c.entry) : static_cast<float>(pb->GetInt(c.id, 0, c.entry)), c.loaded);
    }
}

// No number can stand for a value that is no number: such a file is refused, wherever it holds it.
TEST_F(SceneRoundTrip, NonFiniteValuesAreRefused) {
    const std::vector<unsigned char> bytes = savedBytes();
    const struct {
        const char* what;
        std::size_t at;
    } places[] = {
        {"a float parameter", after(bytes, kDummySize)},
        {"a float table entry", after(bytes, kSlopeUp, 4 * 17)},
        {"a node transform", nodeObjectIndexAt(bytes, 2) + 4 + 4 * 10},
        {"a spline point", after(bytes, {0x00, 0x26, 84, 0, 0, 0}, 4 + 8)},
        {"a mesh vertex", after(bytes, {0x01, 0x30, 36, 0, 0, 0}, 12)},
    };
    for (const auto& place : places)
        for (float value : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(std::string(place.what) + " " + std::to_string(value));
            std::vector<unsigned char> content = bytes;
            std::memcpy(content.data() + place.at, &value, 4);
            std::string error;
            EXPECT_FALSE(LoadScene(withChecksum(content), error));
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(loadedLand(), land);
        }
}

// A count in the file is believed only as far as the bytes beside it bear it out: a reference list
// claiming sixteen million entries must be refused before room is made for them. The address space
// is held to what the process has plus a little, so an allocation of that size fails the test.
TEST_F(SceneRoundTrip, CountsAreBoundedByTheFileBeforeAnythingIsAllocated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit would leave";
#else
    std::vector<unsigned char> bytes = savedBytes();
    const std::size_t count = after(bytes, {0x12, 0x22, 12, 0, 0, 0}, 0);  // the terrain's reference list
    const int claimed = 1 << 24;
    std::memcpy(bytes.data() + count, &claimed, 4);
    const std::string file = withChecksum(bytes);

    std::string error;
    bool loaded = false;
    {
        AddressSpaceLimit limit(64u << 20);
        ASSERT_TRUE(limit.Held());
        try {
            loaded = LoadScene(file, error);
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "the loader made room for what the file claims";
        }
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loadedLand(), land);
#endif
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
