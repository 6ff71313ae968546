#pragma once
// A terrain object and scene nodes for the builder's host-facing stages: spline nodes from point
// lists, mesh nodes for platforms, and a log of the host's progress events. The fixture empties
// the scene and the cancel request around every test.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "host_interface.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "tri_object.h"

namespace scene {

struct DeleteThis {
    void operator()(LandObject* o) const { o->DeleteThis(); }
};
using LandPtr = std::unique_ptr<LandObject, DeleteThis>;

inline LandPtr MakeLand() { return LandPtr(static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE))); }

// A spline node of one polyline through the points, in world space (identity transform).
inline INode* AddSpline(const std::vector<Point3>& points, bool closed = false) {
    auto* shape = new SplineShape;
    PolyLine& line = shape->shape.NewLine();
    for (const Point3& p : points) line.Append(PolyPt(p));
    if (closed) line.Close();
    return TheHost().CreateObjectNode(shape);
}

// A mesh node with the given vertices and faces, in world space (identity transform).
inline INode* AddMesh(const std::vector<Point3>& verts, const std::vector<std::array<int, 3>>& faces) {
    auto* tri = new TriObject;
    tri->mesh.setNumVerts(static_cast<int>(verts.size()));
    for (size_t i = 0; i < verts.size(); ++i) tri->mesh.setVert(static_cast<int>(i), verts[i]);
    tri->mesh.setNumFaces(static_cast<int>(faces.size()));
    for (size_t f = 0; f < faces.size(); ++f) tri->mesh.faces[f].setVerts(faces[f][0], faces[f][1], faces[f][2]);
    return TheHost().CreateObjectNode(tri);
}

// A horizontal rectangle from (x0, y0) to (x1, y1) at height z, as two faces.
inline INode* AddRectangle(float x0, float y0, float x1, float y1, float z) {
    return AddMesh({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, {{{0, 1, 2}}, {{0, 2, 3}}});
}

// Every progress event the host sees while the log lives.
struct ProgressLog {
    std::vector<ProgressEvent> events;
    ProgressLog() {
        TheHost().Progress().SetListener([this](const ProgressEvent& e) { events.push_back(e); });
    }
    ~ProgressLog() { TheHost().Progress().SetListener(nullptr); }

    std::vector<MSTR> Titles() const {
        std::vector<MSTR> titles;
        for (const ProgressEvent& e : events)
            if (e.kind == ProgressEvent::Start) titles.push_back(e.title);
        return titles;
    }
    // The updates between the start titled so and its end.
    std::vector<int> UpdatesOf(const MSTR& title) const {
        std::vector<int> updates;
        bool inside = false;
        for (const ProgressEvent& e : events) {
            if (e.kind == ProgressEvent::Start) inside = e.title == title;
            else if (e.kind == ProgressEvent::End) inside = false;
            else if (inside) updates.push_back(e.percent);
        }
        return updates;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheHost().ResetScene();
        TheHost().SetCancel(FALSE);
        land = MakeLand();
        block = land->ParamBlock();
    }
    void TearDown() override {
        land.reset();
        TheHost().SetCancel(FALSE);
        TheHost().ResetScene();
    }

    LandPtr land;
    IParamBlock2* block = nullptr;
};

}  // namespace scene
