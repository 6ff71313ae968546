#pragma once
// A terrain object shown by a selected node of its own, with helpers that add the scene nodes its
// lists take: shapes from point lists and UVWMap entries. The scene owns everything and is
// emptied around every test.
#include <gtest/gtest.h>

#include <vector>

#include "host_interface.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"

namespace terrain_scene {

class TerrainScene : public ::testing::Test {
protected:
    void SetUp() override {
        TheHost().ResetScene();
        TheHost().SetCancel(FALSE);
        land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
        node = TheHost().CreateObjectNode(land);
        TheHost().SelectNode(node);
        block = land->ParamBlock();
    }
    void TearDown() override {
        TheHost().SetCancel(FALSE);
        TheHost().ResetScene();
    }

    // A shape node of one polyline through the points, placed by tm.
    static INode* AddShape(const std::vector<Point3>& points, bool closed = false, const Matrix3& tm = Matrix3()) {
        auto* shape = new SplineShape;
        PolyLine& line = shape->shape.NewLine();
        for (const Point3& p : points) line.Append(PolyPt(p));
        if (closed) line.Close();
        INode* shapeNode = TheHost().CreateObjectNode(shape);
        shapeNode->SetNodeTM(0, tm);
        return shapeNode;
    }

    // The dialog of the open rollout with that title, or null.
    static HWND Rollout(const wchar_t* title) {
        for (const CommandPanel::Rollup& r : TheHost().Panel().Rollups())
            if (r.title == title) return r.dialog;
        return nullptr;
    }

    void AddStrip(int entry, INode* shape, int channel, float width, float zone, float angle = 0.0f) {
        block->SetValue(pb_uvw_node, 0, shape, entry);
        block->SetValue(pb_map_ch, 0, channel, entry);
        block->SetValue(pb_uvw_width, 0, width, entry);
        block->SetValue(pb_uvw_zone, 0, zone, entry);
        block->SetValue(pb_uvw_angle, 0, angle, entry);
    }

    // Two faces over the square from -60 to 60 at height 0, with z at (60, 60) raised by rise.
    void GiveMesh(float rise = 0.0f) {
        Mesh& mesh = land->TerrainMesh();
        mesh.setNumVerts(4);
        mesh.setVert(0, -60, -60, 0);
        mesh.setVert(1, 60, -60, 0);
        mesh.setVert(2, 60, 60, rise);
        mesh.setVert(3, -60, 60, 0);
        mesh.setNumFaces(2);
        mesh.faces[0].setVerts(0, 1, 2);
        mesh.faces[1].setVerts(0, 2, 3);
        for (int f = 0; f < 2; ++f) mesh.faces[f].setEdgeVisFlags(1, 1, 0);
        mesh.InvalidateGeomCache();
    }

    LandObject* land = nullptr;
    INode* node = nullptr;
    IParamBlock2* block = nullptr;
};

}  // namespace terrain_scene
