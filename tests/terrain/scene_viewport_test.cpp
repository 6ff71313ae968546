// The terrain in the stand-in's viewports: what lands in the pixels and what a click picks.
#include <gtest/gtest.h>

#include <vector>

#include "derived_object.h"
#include "raster_window.h"
#include "scene_viewport.h"
#include "terrain/drape_modifier.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain_scene.h"
#include "tri_object.h"

using terrain_scene::TerrainScene;

namespace {

constexpr DWORD wire = 0x00FF8000;
constexpr COLORREF background = 0x00404040;

class TerrainViewport : public TerrainScene {
protected:
    void SetUp() override {
        TerrainScene::SetUp();
        node->SetSelected(false);
        node->SetWireColor(wire);
        land->iconSize = 20.0f;
    }
};

TEST_F(TerrainViewport, TopViewFramesTheIconAndPicksItsSide) {
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    top.Draw(false);
    // The square spans 90% of the view: its left side lies at x = 10.
    EXPECT_EQ(top.Pixels().At(10, 100), wire);
    EXPECT_EQ(top.Pixels().At(5, 100), background);
    EXPECT_EQ(top.HitNodes(IPoint2(12, 100)), node);
    EXPECT_EQ(top.HitNodes(IPoint2(4, 100)), nullptr);
}

TEST_F(TerrainViewport, MeshIsShadedOnlyThroughRenderItemsInTheHardwareViewport) {
    GiveMesh();
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    // World (40, -30) lies inside the first face, away from its edges and from the icon.
    IPoint2 inside(160, 145);
    top.Draw(false);
    EXPECT_EQ(top.Pixels().At(inside.x, inside.y), background);
    EXPECT_EQ(top.HitNodes(inside), node);
#if HOST_RELEASE >= 2012
    top.Draw(true);
    EXPECT_EQ(top.Pixels().At(inside.x, inside.y), wire);
#endif
}

// Lets through the nodes whose object is of the class.
class ClassFilter : public PickNodeCallback {
public:
    explicit ClassFilter(Class_ID id) : id(id) {}
    BOOL Filter(INode* n) override { return n->GetObjectRef()->ClassID() == id; }
    Class_ID id;
};

TEST_F(TerrainViewport, ClickPicksWhatTheHitTestsFindClosestNotWhatTheBoxesCover) {
    GiveMesh();
    land->TerrainMesh().setNumFaces(1, TRUE);  // the face below the diagonal y = x is left
    // A small square outline over that face, higher than the terrain.
    INode* pad = AddShape({{30, -50, 5}, {50, -50, 5}, {50, -30, 5}, {30, -30, 5}}, true);
    ClassFilter terrainOnly(land->ClassID());
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    // The view frames -60 to 60: 1.5 pixels a unit around the origin.
    const auto pixel = [](float x, float y) { return IPoint2(int(100 + 1.5f * x), int(100 - 1.5f * y)); };
    const struct {
        const char* where;
        IPoint2 at;
        PickNodeCallback* filter;
        INode* picked;
        int hits;
    } cases[] = {
        {"in the terrain's box, off its face, edges and icon", pixel(-40, 30), nullptr, nullptr, 0},
        {"in the pad's box, off its wires: the face below", pixel(40, -40), nullptr, node, 1},
        {"on the pad's wire over the face: the nearer of the two", pixel(40, -30), nullptr, pad, 2},
        {"on the pad's wire, which the filter refuses", pixel(40, -30), &terrainOnly, node, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(top.HitNodes(c.at, c.filter), c.picked) << c.where;
        EXPECT_EQ(top.HitCount(), c.hits) << c.where;
    }
}

// A modifier that writes down each time a viewport asks it to draw, and whether what the node's
// pipeline yields (the terrain's mesh as a triangle mesh) had drawn its diagonal through the centre.
class DisplayRecorder : public WSModifier {
public:
    ChannelMask ChannelsUsed() override { return 0; }
    ChannelMask ChannelsChanged() override { return 0; }
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    using Modifier::Display;
    int Display(TimeValue, INode* inode, ViewExp* vpt, int, ModContext* mc) override {
        calls.push_back({inode, vpt, mc, static_cast<SceneViewport*>(vpt)->Pixels().At(100, 100) == wire});
        return 0;
    }

    struct Call {
        INode* node;
        ViewExp* vpt;
        ModContext* mc;
        bool objectDrawn;
    };
    std::vector<Call> calls;
};

TEST_F(TerrainViewport, ModifiersBeingEditedDrawAfterTheObject) {
    GiveMesh();
    auto* recorder = new DisplayRecorder;
    node->CreateWSMDerivedObject();
    IDerivedObject* stack = node->GetWSMDerivedObject();
    stack->AddModifier(recorder);
    SceneViewport top(ViewKind::Top, 200, 200, TheHost().GetRootNode(), 0);
    top.Draw(false);
    EXPECT_TRUE(recorder->calls.empty()) << "not being edited";

    recorder->SetAFlag(A_MOD_BEING_EDITED);
    top.Draw(false);
    ASSERT_EQ(recorder->calls.size(), 1u);
    const DisplayRecorder::Call& call = recorder->calls[0];
    EXPECT_EQ(call.node, node);
    EXPECT_EQ(call.vpt, &top);
    EXPECT_EQ(call.mc, stack->GetModContext(0));
    EXPECT_TRUE(call.objectDrawn);
}

TEST_F(TerrainViewport, DrapedMeshIsDrawnAndPickedAtItsDrapedHeight) {
    // The terrain stands 30 units up and has no face yet, so what it drapes lands on its ground plane.
    node->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, 30.0f)));
    auto* tri = new TriObject();
    tri->mesh.setNumVerts(3);
    tri->mesh.setVert(0, 40, -10, 0);
    tri->mesh.setVert(1, 60, -10, 0);
    tri->mesh.setVert(2, 50, 10, 0);
    tri->mesh.setNumFaces(1);
    tri->mesh.faces[0].setVerts(0, 1, 2);
    tri->mesh.faces[0].setEdgeVisFlags(1, 1, 1);
    INode* draped = TheHost().CreateObjectNode(tri);
    constexpr DWORD drapedWire = 0x0000FF00;
    draped->SetWireColor(drapedWire);
    auto* drape = static_cast<Orvalis*>(GetOrvalisDesc()->Create(FALSE));
    draped->CreateWSMDerivedObject();
    draped->GetWSMDerivedObject()->AddModifier(drape);
    drape->GetParamBlock(0)->SetValue(pb_land_object, 0, node);

    SceneViewport front(ViewKind::Front, 200, 200, TheHost().GetRootNode(), 0);
    front.Draw(false);
    GraphicsWindow* gw = front.getGW();
    gw->setTransform(Matrix3());
    // The front view shows world z upwards; x = 50 is clear of the terrain's icon.
    const auto pixel = [&](float z) {
        Point3 at;
        gw->Project(Point3(50.0f, 0.0f, z), at);
        return IPoint2(int(at.x), int(at.y));
    };
    const struct {
        const char* where;
        float z;
        COLORREF colour;
        INode* picked;
    } cases[] = {
        {"on the terrain's ground plane", 30.0f, drapedWire, draped},
        {"where the mesh stands before draping", 0.0f, background, nullptr},
    };
    for (const auto& c : cases) {
        const IPoint2 p = pixel(c.z);
        EXPECT_EQ(front.Pixels().At(p.x, p.y), c.colour) << c.where;
        EXPECT_EQ(front.HitNodes(p), c.picked) << c.where;
    }
}

TEST_F(TerrainViewport, PerspectiveViewShadesTheMeshInFrontOfTheCamera) {
    GiveMesh();
    SceneViewport perspective(ViewKind::Perspective, 200, 200, TheHost().GetRootNode(), 0);
    perspective.Draw(false);
    EXPECT_EQ(perspective.Pixels().At(100, 100), wire);
    EXPECT_EQ(perspective.Pixels().At(0, 0), background);
}

}  // namespace
