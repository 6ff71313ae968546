// Scene files whose references name a target of the wrong kind for their slot: each is refused in
// words before anything of it is wired, and the scene in memory stays. The files are written here
// record by record, so any target can be put in any slot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "chunk_helpers.h"
#include "chunk_io.h"
#include "class_directory.h"
#include "derived_object.h"
#include "modifier.h"
#include "edgemap/gradient_edge_desc.h"
#include "edgemap/gradient_edge_params.h"
#include "host_interface.h"
#include "inode.h"
#include "scene_file.h"
#include "std_mat.h"
#include "std_uvgen.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object_desc.h"
#include "texture_output.h"
#include "tri_object.h"

namespace {

namespace fs = std::filesystem;

// A stored reference: kind 0 none, 1 an object by index, 2 a node by handle.
struct Ref {
    int kind;
    int value;
};
constexpr Ref none{0, 0};
Ref object(int index) { return {1, index}; }
Ref node(int handle) { return {2, handle}; }

// One object record: its class (a block names its owner's class and its ID) and its references.
struct Record {
    SClass_ID sclass;
    Class_ID cid;
    std::vector<Ref> refs;
    int blockId = -1;  // a parameter block of the class above when not -1
    ReferenceTarget* (*make)() = nullptr;  // what writes the data, when a fresh object of the class would not do
};

struct NodeRecord {
    int handle;
    int object;  // -1: none
    int mtl;     // -1: none
};

// The data an object of the record's class writes when fresh, so that it loads whatever the test
// does to its references.
void writeData(MemorySave& out, const Record& rec) {
    ClassDesc* cd = TheClassDirectory().Find(rec.sclass, rec.cid);
    ASSERT_NE(cd, nullptr);
    if (rec.blockId >= 0) {
        IParamBlock2* block = CreateParameterBlock2(static_cast<ClassDesc2*>(cd)->GetParamBlockDescByID(static_cast<BlockID>(rec.blockId)), nullptr);
        block->Save(&out);
        block->DeleteThis();
        return;
    }
    auto* made = rec.make ? rec.make() : static_cast<ReferenceTarget*>(cd->Create(FALSE));
    made->Save(&out);
    made->DeleteThis();
}

template <class T>
void put(MemorySave& out, const T& value) {
    WriteBytes(&out, &value, sizeof value);
}

// The whole file: header (its checksum stamped afterwards), nodes, objects.
std::vector<unsigned char> sceneBytes(const std::vector<NodeRecord>& nodes, const std::vector<Record>& objects) {
    MemorySave out;
    out.BeginChunk(0x2000);
    out.Write("ORVS", 4, nullptr);
    put(out, 1);
    put(out, 0u);
    out.EndChunk();
    out.BeginChunk(0x2100);
    for (const NodeRecord& n : nodes) {
        out.BeginChunk(0x2110);
        const int fields[5] = {n.handle, 0, 0x808080, 0, n.object};
        put(out, fields);
        float identity[2][12] = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
        put(out, identity);
        const std::string name = "node " + std::to_string(n.handle);
        put(out, static_cast<int>(name.size()));
        out.Write(name.data(), static_cast<ULONG>(name.size()), nullptr);
        put(out, n.mtl);
        out.EndChunk();
    }
    out.EndChunk();
    out.BeginChunk(0x2200);
    for (const Record& rec : objects) {
        out.BeginChunk(0x2210);
        out.BeginChunk(0x2211);
        ClassDesc* cd = TheClassDirectory().Find(rec.sclass, rec.cid);
        const bool block = rec.blockId >= 0;
        const unsigned cls[7] = {block ? PARAMETER_BLOCK2_CLASS_ID : rec.sclass,
                                 block ? 0u : rec.cid.PartA(),
                                 block ? 0u : rec.cid.PartB(),
                                 block ? rec.sclass : 0u,
                                 block ? rec.cid.PartA() : 0u,
                                 block ? rec.cid.PartB() : 0u,
                                 static_cast<unsigned>(rec.blockId)};
        EXPECT_NE(cd, nullptr);
        put(out, cls);
        out.EndChunk();
        out.BeginChunk(0x2212);
        put(out, static_cast<int>(rec.refs.size()));
        for (const Ref& r : rec.refs) put(out, r);
        out.EndChunk();
        out.BeginChunk(0x2213);
        writeData(out, rec);
        out.EndChunk();
        out.EndChunk();
    }
    out.EndChunk();
    std::vector<unsigned char> bytes = out.Bytes();
    StampSceneChecksum(bytes);
    return bytes;
}

const Class_ID kGradientEdge(0x51dc051a, 0x866d966f);
const Class_ID kLandObject(0x14ec440d, 0x700c139b);
const Class_ID kDrape(0x14292e5e, 0x16395a25);

Record mesh() { return {GEOMOBJECT_CLASS_ID, triObjectClassID, {}}; }
Record material(std::vector<Ref> refs = {}) { return {MATERIAL_CLASS_ID, STDMAT_CLASS_ID, refs}; }
Record uvGen() { return {UVGEN_CLASS_ID, STDUVGEN_CLASS_ID, {}}; }
Record output() { return {TEXOUTPUT_CLASS_ID, STDTEXOUT_CLASS_ID, {}}; }
Record checker() { return {TEXMAP_CLASS_ID, CHECKER_MAP_CLASS_ID, {}}; }
// The texture map with what it holds at 0 (UVW generator), 2 (output) and 3 (first marker's map);
// its block is object `block`.
Record edgeMap(Ref coords, int block, Ref out, Ref marker = none) {
    return {TEXMAP_CLASS_ID, kGradientEdge, {coords, object(block), out, marker}};
}
Record edgeBlock() { return {TEXMAP_CLASS_ID, kGradientEdge, {}, ge_params}; }

// A modifier stack of one modifier, so that its data tells of one modifier slot.
ReferenceTarget* stackOfOne() {
    auto* stack = new DerivedObject();
    stack->AddModifier(static_cast<Modifier*>(GetOrvalisDesc()->Create(FALSE)));
    return stack;
}

class SceneReferences : public ::testing::Test {
protected:
    void SetUp() override {
        for (ClassDesc2* cd : {GetGradientEdgeDesc(), GetLandObjectDesc(), GetOrvalisDesc()}) TheClassDirectory().Add(cd);
        TheHost().ResetScene();
        kept = TheHost().Scene().CreateNodeWithHandle(7, nullptr, nullptr);
        path = (fs::temp_directory_path() / ("orvalis_scene_refs_" + std::to_string(::getpid()) + ".orvscene")).string();
    }
    void TearDown() override {
        TheHost().ResetScene();
        fs::remove(path);
    }

    bool load(const std::vector<NodeRecord>& nodes, const std::vector<Record>& objects, std::string& error) {
        const std::vector<unsigned char> bytes = sceneBytes(nodes, objects);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return LoadScene(path, error);
    }

    INode* kept = nullptr;
    std::string path;
};

// A mesh node wearing a material whose diffuse map is the texture map with all it holds.
TEST_F(SceneReferences, EveryKindInItsOwnSlotLoads) {
    std::string error;
    ASSERT_TRUE(load({{1, 0, 1}}, {mesh(), material({object(2)}), edgeMap(object(3), 4, object(5), object(6)), uvGen(),
                                   edgeBlock(), output(), checker()},
                     error))
        << error;
    INode* loaded = TheHost().GetINodeByName(_M("node 1"));
    ASSERT_NE(loaded, nullptr);
    Texmap* map = loaded->GetMtl()->GetSubTexmap(StdMat::DiffuseSlot);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetReference(GE_REF_UVGEN)->SuperClassID(), UVGEN_CLASS_ID);
    EXPECT_EQ(map->GetReference(GE_REF_OUTPUT)->SuperClassID(), TEXOUTPUT_CLASS_ID);
    EXPECT_EQ(map->GetReference(GE_REF_FIRST_MARKER_MAP)->SuperClassID(), TEXMAP_CLASS_ID);
}

TEST_F(SceneReferences, ATargetOfTheWrongKindForItsSlotIsRefusedInWords) {
    const struct {
        const char* what;
        std::vector<NodeRecord> nodes;
        std::vector<Record> objects;
        const char* says;
    } cases[] = {
        // A node downcasts its object to an object of the pipeline when it is shown or rendered.
        {"node's object a material", {{1, 0, -1}}, {material()}, "node \"node 1\" points at a material"},
        {"node's object a UVW generator", {{1, 0, -1}}, {uvGen()}, "points at a UVW generator"},
        {"node's object a texture map", {{1, 0, -1}}, {checker()}, "points at a texture map"},
        {"node's object a texture output", {{1, 0, -1}}, {output()}, "points at a texture output"},
        {"node's object the plug-in's texture map", {{1, 0, -1}},
         {edgeMap(object(1), 2, object(3)), uvGen(), edgeBlock(), output()}, "as its object"},
        // A material's map slots take maps only.
        {"material's map a material", {{1, 0, 1}}, {mesh(), material({object(2)}), material()},
         "a material (Standard) points at a material (Standard) in reference 0"},
        {"material's map a node", {{1, 0, 1}}, {mesh(), material({none, node(1)})}, "points at node \"node 1\""},
        // The texture map's own slots: UVW generator, output, and the markers' maps.
        {"map's UVW generator a checker", {{1, 0, 1}},
         {mesh(), material({object(2)}), edgeMap(object(6), 3, object(4)), edgeBlock(), output(), uvGen(), checker()},
         "points at a texture map (Checker) in reference 0"},
        {"map's output a UVW generator", {{1, 0, 1}},
         {mesh(), material({object(2)}), edgeMap(object(5), 3, object(5)), edgeBlock(), output(), uvGen()},
         "in reference 2"},
        {"marker's map a material", {{1, 0, 1}},
         {mesh(), material({object(2)}), edgeMap(object(5), 3, object(4), object(1)), edgeBlock(), output(), uvGen()},
         "in reference 3"},
        // Slots refused before a check per slot: they must stay refused.
        {"node's material a mesh", {{1, 0, 0}}, {mesh()}, "as its material"},
        {"modifier slot a material", {{1, 0, -1}},
         {{GEN_DERIVOB_CLASS_ID, derivObjClassID, {object(1), object(2)}, -1, stackOfOne}, mesh(), material()},
         "points at a material"},
        {"block's node slot a mesh", {{1, 0, -1}},
         {{GEOMOBJECT_CLASS_ID, kLandObject, {object(1)}}, {GEOMOBJECT_CLASS_ID, kLandObject, {object(0)}, 0}},
         "a parameter block points at a geometric object"},
        {"node's object a modifier", {{1, 0, -1}}, {{WSM_CLASS_ID, kDrape, {}}}, "points at a world-space modifier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(load(c.nodes, c.objects, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(TheHost().GetINodeByName(_M("node 1")), nullptr);
        EXPECT_EQ(TheHost().Scene().Nodes(), std::vector<INode*>{kept});
    }
}

}  // namespace
