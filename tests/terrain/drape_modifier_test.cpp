/*
 * Checks the draping modifier against a small generated terrain. Each test builds a terrain node
 * and a mesh node whose world-space stack holds the modifier, picks the terrain through the
 * modifier's parameter block, and compares the evaluated vertices, taken to world space, with the
 * terrain's GetSurfaceHeight. The fixture resets the scene before each test. The tests call
 * reindex after each change to the terrain mesh before evaluating again. Further tests cover what
 * the modifier tells its dependents while its rollout is open, the slots and counts it reports,
 * and that a cloned stack drapes the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include "chunk_io.h"
#include "derived_object.h"
#include "host_interface.h"
#include "host_window_classes.h"
#include "plugin/module_state.h"
#include "terrain/drape_modifier.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "tri_object.h"

namespace {

// A terrain square of 10 by 10 in its own frame, as a grid of triangles over a tilted plane with a
// crest, so neighbouring vertices take different heights; heights are offset by `lift`.
void fillTerrain(Mesh& m, float lift) {
    // An 11 by 11 grid of 121 vertices at whole x and y, numbered y * 11 + x. With lift 0, the
    // vertex at (5, 0) gets height 0.3 * 5 + 1.0 = 2.5 because column 5 carries the crest.
    constexpr int n = 10;
    m.setNumVerts((n + 1) * (n + 1));
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            m.setVert(y * (n + 1) + x, Point3(fx, fy, lift + 0.3f * fx - 0.2f * fy + (x == 5 ? 1.0f : 0.0f)));
        }
    // Two triangles for each of the 100 cells. In cell (0, 0), a, b, c and d are vertices 0, 1, 12
    // and 11, and the faces are (0, 1, 12) and (0, 12, 11).
    m.setNumFaces(2 * n * n);
    for (int y = 0, f = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            DWORD a = y * (n + 1) + x, b = a + 1, c = a + n + 2, d = a + n + 1;
            m.faces[f++].setVerts(a, b, c);
            m.faces[f++].setVerts(a, c, d);
        }
}

// Loading the terrain's own chunks is what builds its face index outside a generation.
void reindex(LandObject& land) {
    MemorySave out;
    // An ASSERT inside this void helper only leaves the helper; the calling test goes on and
    // reports the failure at the end.
    ASSERT_EQ(land.Save(&out), IO_OK);
    MemoryLoad in(out.Bytes());
    ASSERT_EQ(land.Load(&in), IO_OK);
}

// Object-space vertices of the mesh to drape: inside the terrain, on a crest, and one beyond it.
const std::vector<Point3> kVerts = {{1.5f, 2.25f, 40.0f}, {5.0f, 7.5f, -3.0f}, {8.75f, 0.5f, 0.0f}, {30.0f, 4.0f, 9.0f}};

// Every test starts with a terrain node built over fillTerrain's grid and a mesh node holding
// kVerts in one face, with the modifier at the top of its world-space stack. No terrain is picked
// until a test calls pick.
class DrapeModifier : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is emptied first so nodes from an earlier test cannot be picked or evaluated.
        TheHost().ResetScene();
        land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
        fillTerrain(land->TerrainMesh(), 0.0f);
        // The grid is indexed before the node is made, so the first evaluation already finds the
        // terrain's faces.
        reindex(*land);
        terrain = TheHost().CreateObjectNode(land);
        auto* tri = new TriObject();
        tri->mesh.setNumVerts(static_cast<int>(kVerts.size()));
        for (int i = 0; i < static_cast<int>(kVerts.size()); ++i) tri->mesh.setVert(i, kVerts[i]);
        tri->mesh.setNumFaces(1);
        // The one face uses vertices 0 to 2. Vertex 3 belongs to no face but is still in the mesh,
        // and the tests expect it back.
        tri->mesh.faces[0].setVerts(0, 1, 2);
        meshNode = TheHost().CreateObjectNode(tri);
        drape = static_cast<Orvalis*>(GetOrvalisDesc()->Create(FALSE));
        meshNode->CreateWSMDerivedObject();
        meshNode->GetWSMDerivedObject()->AddModifier(drape);
    }

    // Writes the picked node into the modifier's land-object parameter at time 0. A null node
    // clears the pick.
    void pick(INode* node) { drape->GetParamBlock(0)->SetValue(pb_land_object, 0, node); }

    // The evaluated mesh's vertices in world space.
    std::vector<Point3> drapedWorld(TimeValue t = 0) {
        ObjectState os = meshNode->EvalWorldState(t);
        EXPECT_NE(os.obj, nullptr);
        // The class is checked before the cast, so a non-mesh result is reported rather than
        // misread.
        EXPECT_EQ(os.obj->ClassID(), triObjectClassID);
        Mesh& m = static_cast<TriObject*>(os.obj)->GetMesh();
        std::vector<Point3> out;
        // Points are row vectors multiplied by the object transform, which includes the node's
        // object offset, taking each vertex from object to world space.
        for (int i = 0; i < m.getNumVerts(); ++i) out.push_back(m.verts[i] * meshNode->GetObjectTM(t));
        return out;
    }

    // The undraped vertices taken to world space with the same object transform, at time 0, as the
    // reference each draped result is compared with.
    std::vector<Point3> inputWorld() {
        std::vector<Point3> out;
        for (const Point3& v : kVerts) out.push_back(v * meshNode->GetObjectTM(0));
        return out;
    }

    LandObject* land = nullptr;
    INode* terrain = nullptr;
    INode* meshNode = nullptr;
    Orvalis* drape = nullptr;
};

void expectNear(const Point3& a, const Point3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(DrapeModifier, PassesTheMeshUnchangedWithoutATerrain) {
    meshNode->SetNodeTM(0, TransMatrix(Point3(1.0f, 2.0f, 3.0f)));
    auto* other = new TriObject();
    INode* notTerrain = TheHost().CreateObjectNode(other);
    // No pick, a node whose object is not a terrain, and the mesh node picking itself must each
    // leave every vertex where it was in the world.
    for (INode* picked : {static_cast<INode*>(nullptr), notTerrain, meshNode}) {
        pick(picked);
        std::vector<Point3> out = drapedWorld();
        ASSERT_EQ(out.size(), kVerts.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], inputWorld()[i]) << i;
    }
    // The pipeline works on its own copy: the object the node holds is never draped.
    pick(terrain);
    // Draping through the picked terrain must change only the evaluated copy: the node's own
    // TriObject keeps vertex 0 at its original place.
    drapedWorld();
    EXPECT_EQ(static_cast<TriObject*>(meshNode->GetObjectRef())->mesh.verts[0], kVerts[0]);
}

TEST_F(DrapeModifier, TerrainAtOriginGivesItsHeightAndZeroBeyondIt) {
    meshNode->SetNodeTM(0, RotateZMatrix(0.05f) * TransMatrix(Point3(0.2f, -0.3f, 4.0f)));
    pick(terrain);
    std::vector<Point3> in = inputWorld(), out = drapedWorld();
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, in[i].x, 1e-4f) << i;
        EXPECT_NEAR(out[i].y, in[i].y, 1e-4f) << i;
        // x and y stay put and z becomes the terrain's height under the world point, with the
        // terrain node at the identity.
        EXPECT_NEAR(out[i].z, land->GetSurfaceHeight(in[i]), 1e-4f) << i;
        if (i < 3) {
            // Vertices 0 to 2 must land clearly off zero, so an output left flat at zero cannot
            // pass as draped.
            EXPECT_GT(std::abs(out[i].z), 0.05f) << i << " lies over the terrain";
        }
    }
    // Vertex 3 sits at x = 30, beyond the 10-wide terrain, and must come out exactly at zero.
    EXPECT_EQ(out[3].z, 0.0f);

    // Raised by 10, the same terrain lifts every draped vertex by 10.
    terrain->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, 10.0f)));
    std::vector<Point3> raised = drapedWorld();
    for (std::size_t i = 0; i < out.size(); ++i) expectNear(raised[i], out[i] + Point3(0.0f, 0.0f, 10.0f), "raised");
}

// A tilted, scaled terrain node with an object offset: each draped vertex keeps its place in the
// terrain's frame and takes the terrain's height there.
TEST_F(DrapeModifier, DrapesAlongTheUpAxisOfATiltedTerrain) {
    Matrix3 tilt = ScaleMatrix(Point3(1.5f, 1.5f, 2.0f)) * RotateXMatrix(0.3f) * RotateZMatrix(-0.4f);
    tilt.SetTrans(Point3(2.0f, -3.0f, 6.0f));
    terrain->SetNodeTM(0, tilt);
    terrain->SetObjOffsetTM(TransMatrix(Point3(0.5f, 0.25f, 0.0f)));
    meshNode->SetNodeTM(0, RotateYMatrix(0.2f) * TransMatrix(Point3(3.0f, 1.0f, -2.0f)));
    pick(terrain);
    // The inverse object transform, node transform and object offset together, maps world points
    // into the terrain's own frame. There the terrain's up axis is z, so the height is compared in
    // that frame.
    const Matrix3 toTerrain = Inverse(terrain->GetObjectTM(0));
    std::vector<Point3> in = inputWorld(), out = drapedWorld();
    for (std::size_t i = 0; i < out.size(); ++i) {
        Point3 before = in[i] * toTerrain, after = out[i] * toTerrain;
        EXPECT_NEAR(after.x, before.x, 1e-3f) << i;
        EXPECT_NEAR(after.y, before.y, 1e-3f) << i;
        // The tolerance is 1e-3 here, against 1e-4 elsewhere.
        EXPECT_NEAR(after.z, land->GetSurfaceHeight(before), 1e-3f) << i;
    }
}

// The mesh node's own placement, its object offset included, takes each vertex to the world and
// back: over a terrain at the origin every vertex keeps its world x and y whatever the placement.
TEST_F(DrapeModifier, MeshPlacementAndObjectOffsetKeepWorldXY) {
    struct Case {
        const char* what;
        Matrix3 nodeTM;
        Matrix3 offset;
    };
    Matrix3 turned = RotateZMatrix(0.7f) * RotateXMatrix(0.25f);
    turned.SetTrans(Point3(-1.0f, 2.0f, 3.0f));
    const Case cases[] = {
        {"offset only", Matrix3(), TransMatrix(Point3(0.75f, -0.5f, 2.0f))},
        {"turned offset under a moved node", TransMatrix(Point3(1.0f, 1.5f, -2.0f)), turned},
        {"scaled node over an offset", ScaleMatrix(Point3(0.5f, 1.25f, 2.0f)), TransMatrix(Point3(2.0f, 1.0f, 0.0f))},
    };
    pick(terrain);
    // Each case sets both the node transform and the object offset, so the previous case's offset
    // never carries over.
    for (const Case& c : cases) {
        meshNode->SetNodeTM(0, c.nodeTM);
        meshNode->SetObjOffsetTM(c.offset);
        std::vector<Point3> in = inputWorld(), out = drapedWorld();
        for (std::size_t i = 0; i < out.size(); ++i)
            expectNear(out[i], Point3(in[i].x, in[i].y, land->GetSurfaceHeight(in[i])), c.what);
    }
}

// A modifier in a derived object with no node. The loose mesh's vertex is used as a world point,
// so it lands at the terrain's height under (3.25, 4.5) plus the terrain node's raise of 10.
TEST_F(DrapeModifier, ObjectWithoutNodeIsTakenAsInWorldSpace) {
    auto* loose = new TriObject();
    loose->mesh.setNumVerts(1);
    loose->mesh.setVert(0, Point3(3.25f, 4.5f, 100.0f));
    Orvalis* second = static_cast<Orvalis*>(GetOrvalisDesc()->Create(FALSE));
    second->GetParamBlock(0)->SetValue(pb_land_object, 0, terrain);
    IDerivedObject* pipeline = CreateDerivedObject(loose);
    pipeline->AddModifier(second);
    terrain->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, 10.0f)));
    ObjectState os = pipeline->Eval(0);
    Point3 v = static_cast<TriObject*>(os.obj)->GetMesh().verts[0];
    expectNear(v, Point3(3.25f, 4.5f, land->GetSurfaceHeight(v) + 10.0f), "no node");
    // The temporary stack is deleted here; it was never given to a node of the scene.
    pipeline->DeleteThis();
}

TEST_F(DrapeModifier, FollowsTheTerrainAtEachEvaluation) {
    pick(terrain);
    std::vector<Point3> first = drapedWorld();
    // The grid is refilled lifted by 2.5 and indexed again, so the next evaluation must show every
    // vertex over the terrain raised by 2.5.
    fillTerrain(land->TerrainMesh(), 2.5f);
    reindex(*land);
    std::vector<Point3> regenerated = drapedWorld();
    // Only vertices 0 to 2 are checked: vertex 3 lies beyond the terrain and stays at zero
    // whatever the lift.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(regenerated[i].z, first[i].z + 2.5f, 1e-4f) << i;
    terrain->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, -1.0f)));
    std::vector<Point3> moved = drapedWorld();
    // Moving the terrain node down by 1 then lowers those vertices by exactly 1 from the
    // regenerated heights.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(moved[i].z, regenerated[i].z - 1.0f, 1e-4f) << i;
}

// Hears what the modifier tells its dependents, with the being-edited flag as it was then.
class Listener : public ReferenceMaker {
public:
    // Taking reference 0 to the modifier makes the listener one of its dependents, so the
    // modifier's notifications reach NotifyRefChanged. The destructor drops that reference before
    // the listener goes away.
    explicit Listener(Orvalis* mod) : mod(mod) { ReplaceReference(0, mod); }
    ~Listener() override { DeleteAllRefs(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return mod; }
    void SetReference(int, RefTargetHandle target) override { mod = static_cast<Orvalis*>(target); }
    RefResult NotifyRefChanged(const Interval& when, RefTargetHandle, PartID& part, RefMessage message) override {
        // The editing flag is read when each message arrives, so each record shows the state the
        // modifier was in at that moment.
        heard.push_back({message, part, when, mod->TestAFlag(A_MOD_BEING_EDITED) != 0});
        return REF_SUCCEED;
    }
    struct Heard {
        RefMessage message;
        PartID part;
        Interval when;
        bool editing;
        // The defaulted comparison lets the whole record list be compared with one EXPECT_EQ.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    Orvalis* mod;
};

TEST_F(DrapeModifier, EditingTellsDependentsAndEmptiesValidity) {
    pick(terrain);
    Listener listener(drape);
    HostInterface& host = TheHost();
    // With the host at time 160, the evaluated state is valid only at that one instant.
    host.SetTime(160, FALSE);
    EXPECT_EQ(drapedWorld(160).size(), kVerts.size());
    EXPECT_EQ(meshNode->EvalWorldState(160).Validity(160), Interval(160, 160));

    // The rollout opens from the template of this program, which holds the module's code.
    SetModuleInstance(GetModuleHandleW(nullptr));
    RegisterHostWindowClasses();
    drape->BeginEditParams(&host, 0, nullptr);
    ASSERT_EQ(GetOrvalisDesc()->OpenMaps().size(), 1u);
    EXPECT_EQ(GetOrvalisDesc()->OpenMaps()[0]->GetMapID(), 0);
    // While the rollout is open, the modifier's own validity is empty, so the evaluated state at
    // 160 is not valid even at 160. Closing the rollout restores the one-instant interval.
    EXPECT_EQ(drape->LocalValidity(160), Interval(TIME_NegInfinity, TIME_NegInfinity));
    EXPECT_FALSE(meshNode->EvalWorldState(160).Validity(160).InInterval(160));
    drape->EndEditParams(&host, 0, nullptr);
    EXPECT_TRUE(GetOrvalisDesc()->OpenMaps().empty());
    EXPECT_EQ(meshNode->EvalWorldState(160).Validity(160), Interval(160, 160));

    const Interval now(160, 160);
    // The four messages arrive in this order, each with the same part and the interval [160, 160].
    // The modifier's being-edited flag is clear when each of them is sent.
    const std::vector<Listener::Heard> expected = {{REFMSG_BEGIN_EDIT, 0x800037FF, now, false},
                                                   {REFMSG_MOD_DISPLAY_ON, 0x800037FF, now, false},
                                                   {REFMSG_END_EDIT, 0x800037FF, now, false},
                                                   {REFMSG_MOD_DISPLAY_OFF, 0x800037FF, now, false}};
    EXPECT_EQ(listener.heard, expected);
    // The host's time goes back to 0, the time the other tests evaluate at.
    host.SetTime(0, FALSE);
}

// Index 0 is the only parameter block, reference and sub-anim slot. Other indices give null, and
// SetReference(1, nullptr) must leave reference 0 on the block. SubAnimName answers "Params" even
// for index 3.
TEST_F(DrapeModifier, SlotsAnswerForTheOneBlock) {
    IParamBlock2* block = drape->GetParamBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(drape->GetParamBlockByID(0), block);
    EXPECT_EQ(drape->GetParamBlockByID(1), nullptr);
    EXPECT_EQ(drape->GetParamBlock(1), nullptr);
    EXPECT_EQ(drape->SubAnim(1), nullptr);
    EXPECT_EQ(drape->SubAnimName(0), MSTR(_M("Params")));
    EXPECT_EQ(drape->SubAnimName(3), MSTR(_M("Params")));
    EXPECT_EQ(drape->GetReference(1), nullptr);
    drape->SetReference(1, nullptr);
    EXPECT_EQ(drape->GetReference(0), block);
}

// What the host asks of the modifier to list it, place it in the stack and decide what to evaluate.
TEST_F(DrapeModifier, AnswersTheHostAsAWorldSpaceModifierOfTheWholeObject) {
    MSTR name;
    drape->GetClassName(name);
    EXPECT_EQ(name, MSTR(_M("Vendaro")));
    EXPECT_EQ(MSTR(drape->GetObjectName()), MSTR(_M("Vendaro")));
    EXPECT_EQ(GetOrvalisDesc()->IsPublic(), 1);
    EXPECT_EQ(drape->SuperClassID(), 0x820u);
    ModContext mc;
    EXPECT_FALSE(drape->DependOnTopology(mc));
    EXPECT_EQ(drape->ChannelsUsed(), 0x23FFu);
    EXPECT_EQ(drape->ChannelsChanged(), 0x23FFu);
    EXPECT_EQ(drape->InputType(), triObjectClassID);
    // Display draws nothing and returns 0.
    EXPECT_EQ(drape->Display(0, meshNode, nullptr, 0, &mc), 0);
    const struct {
        const char* what;
        int count;
    } counts[] = {{"sub-anims", drape->NumSubs()}, {"blocks", drape->NumParamBlocks()}, {"references", drape->NumRefs()}};
    // One sub-anim, one block and one reference, all the same parameter block as SubAnim(0) shows.
    for (const auto& c : counts) EXPECT_EQ(c.count, 1) << c.what;
    EXPECT_EQ(drape->SubAnim(0), drape->GetParamBlock(0));
    PartID part = PART_ALL;
    // Each message from its own block, a deletion among them, must be answered with REF_SUCCEED.
    for (RefMessage message : {REFMSG_CHANGE, REFMSG_TARGET_DELETED, REFMSG_BEGIN_EDIT})
        EXPECT_EQ(drape->NotifyRefChanged(FOREVER, drape->GetParamBlock(0), part, message), REF_SUCCEED) << message;
}

TEST_F(DrapeModifier, CloneKeepsTheStackAndThePickedTerrain) {
    pick(terrain);
    meshNode->SetNodeTM(0, TransMatrix(Point3(1.0f, 1.0f, 0.0f)));
    std::vector<Point3> draped = drapedWorld();
    RemapDir remap;
    // Cloning through RemapDir copies the derived object with its modifier and parameter block.
    // The copies are new objects, but the block's picked node is still the original terrain node.
    auto* copy = static_cast<IDerivedObject*>(remap.CloneRef(meshNode->GetWSMDerivedObject()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->NumModifiers(), 1);
    Modifier* cloned = copy->GetModifier(0);
    EXPECT_NE(cloned, drape);
    EXPECT_NE(cloned->GetParamBlock(0), drape->GetParamBlock(0));
    EXPECT_EQ(cloned->GetParamBlock(0)->GetINode(pb_land_object), terrain);
    INode* twin = TheHost().CreateObjectNode(copy);
    // The twin node is given the mesh node's transform, so its draped vertices must match the
    // original's in world space.
    twin->SetNodeTM(0, meshNode->GetNodeTM(0));
    Mesh& m = static_cast<TriObject*>(twin->EvalWorldState(0).obj)->GetMesh();
    for (std::size_t i = 0; i < draped.size(); ++i) expectNear(m.verts[i] * twin->GetObjectTM(0), draped[i], "clone");
}

}  // namespace
