#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "class_desc.h"
#include "host_interface.h"
#include "spline_shape.h"
#include "tri_object.h"
#include "viewport_input.h"

namespace {

// A pick mode that writes down what the host tells it and picks what the hit test found.
class RecordingMode : public PickModeCallback, public PickNodeCallback {
public:
    RecordingMode(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        return ip->PickNode(hWnd, m, this) != nullptr;
    }
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        picked.push_back(vpt->GetClosestHit());
        return endOnPick;
    }
    BOOL RightClick(IObjParam*, ViewExp*) override { return endOnRightClick; }
    void EnterMode(IObjParam*) override { log.push_back("enter " + name); }
    void ExitMode(IObjParam*) override { log.push_back("exit " + name); }
    PickNodeCallback* GetFilter() override { return this; }
    BOOL Filter(INode* node) override { return node->GetObjectRef()->CanConvertToType(wanted); }

    std::string name;
    std::vector<std::string>& log;
    Class_ID wanted = triObjectClassID;
    BOOL endOnPick = FALSE;
    BOOL endOnRightClick = TRUE;
    std::vector<INode*> picked;
};

class PickModes : public ::testing::Test {
protected:
    // A flat mesh square over [x0, x1] x [y0, y1] at height z; the top view shows its outline.
    INode* box(float x0, float y0, float x1, float y1, float z) {
        auto* tri = new TriObject();
        Mesh& mesh = tri->mesh;
        mesh.setNumVerts(4);
        mesh.setVert(0, x0, y0, z);
        mesh.setVert(1, x1, y0, z);
        mesh.setVert(2, x1, y1, z);
        mesh.setVert(3, x0, y1, z);
        mesh.setNumFaces(2);
        mesh.faces[0].setVerts(0, 1, 2);
        mesh.faces[1].setVerts(0, 2, 3);
        mesh.faces[0].setEdgeVisFlags(1, 1, 0);
        mesh.faces[1].setEdgeVisFlags(0, 1, 1);
        return host.CreateObjectNode(tri);
    }

    HostInterface host;
    std::vector<std::string> log;
    RecordingMode first{"first", log};
    RecordingMode second{"second", log};
};

TEST_F(PickModes, EachModeIsEnteredOnceAndExitedOnceWhoeverEndsIt) {
    host.SetPickMode(&first);
    host.SetPickMode(&second);
    EXPECT_EQ(host.GetCurPickMode(), &second);
    host.SetPickMode(&second);  // pressed again: ends it
    EXPECT_EQ(host.GetCurPickMode(), nullptr);
    host.SetPickMode(&first);
    host.ClearPickMode();
    host.ClearPickMode();
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second",
                                             "enter first", "exit first"}));
}

TEST_F(PickModes, RightClickEndsTheModeOnlyWhenItSaysSo) {
    second.endOnRightClick = FALSE;
    host.SetPickMode(&second);
    RightClickViewport(host);
    EXPECT_EQ(host.GetCurPickMode(), &second);
    host.SetPickMode(&first);
    RightClickViewport(host);
    EXPECT_EQ(host.GetCurPickMode(), nullptr);
    EXPECT_EQ(log.back(), "exit first");
}

TEST_F(PickModes, ClickPicksTheClosestHitThatPassesTheFilter) {
    INode* low = box(0, 0, 10, 10, 1);
    INode* high = box(5, -20, 8, 20, 5);
    auto* shape = new SplineShape();
    shape->shape.NewLine().Append(PolyPt(Point3(6, 0, 50)));
    shape->shape.lines[0].Append(PolyPt(Point3(7, 9, 50)));
    host.CreateObjectNode(shape);  // nearest of all, but the filter wants meshes
    host.SetPickMode(&first);

    // The top view frames x 0 to 10, y -20 to 20 at 9 pixels a unit: 4 pixels are 0.44 units.
    EXPECT_TRUE(ClickViewportAt(host, {5.1f, 2.5f}));    // on high's side
    EXPECT_TRUE(ClickViewportAt(host, {2.5f, 0.1f}));    // on low's side
    EXPECT_TRUE(ClickViewportAt(host, {5.0f, 10.0f}));   // where both sides cross: high is nearer
    EXPECT_FALSE(ClickViewportAt(host, {3.0f, 6.0f}));   // inside low's outline, off its wires
    EXPECT_FALSE(ClickViewportAt(host, {6.5f, 4.5f}));   // on the shape only
    EXPECT_FALSE(ClickViewportAt(host, {0.1f, -5.0f}));  // y does not flip onto low's side
    EXPECT_EQ(first.picked, (std::vector<INode*>{high, low, high}));
    EXPECT_EQ(host.Viewport().HitCount(), 0);
    EXPECT_EQ(host.GetCurPickMode(), &first);  // its pick keeps it running
}

TEST_F(PickModes, PickByNameTakesTheNodeWhereverItLiesWhenTheFilterDoes) {
    INode* low = box(0, 0, 10, 10, 1);
    box(0, 0, 10, 10, 5);
    auto* shape = new SplineShape();
    shape->shape.NewLine().Append(PolyPt(Point3(0, 0, 0)));
    INode* shapeNode = host.CreateObjectNode(shape);
    first.endOnPick = TRUE;
    host.SetPickMode(&first);
    EXPECT_FALSE(PickNodeByName(host, shapeNode));
    EXPECT_TRUE(PickNodeByName(host, low));
    EXPECT_EQ(first.picked, (std::vector<INode*>{low}));
    EXPECT_EQ(host.GetCurPickMode(), nullptr);
    EXPECT_FALSE(PickNodeByName(host, low));  // no mode running
    host.SetPickMode(&first);
    EXPECT_FALSE(PickNodeByName(host, host.GetINodeByName(_M("no such node"))));
}

TEST_F(PickModes, ClosingTheRolloutsOrTheSceneEndsTheMode) {
    class Desc : public ClassDesc2 {
        int IsPublic() override { return 0; }
        void* Create(BOOL) override { return nullptr; }
        const MCHAR* ClassName() override { return _M("Desc"); }
        SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
        Class_ID ClassID() override { return Class_ID(1, 2); }
        const MCHAR* Category() override { return _M(""); }
    } desc;
    host.SetPickMode(&first);
    desc.EndEditParams(&host, nullptr, 0, nullptr);
    EXPECT_EQ(host.GetCurPickMode(), nullptr);

    host.SetPickMode(&second);
    host.ResetScene();
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second"}));
}

}  // namespace
