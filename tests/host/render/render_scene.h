#pragma once
// A fixture that builds small scenes of mesh nodes in the host's scene and empties it afterwards.
#include <gtest/gtest.h>

#include "host/mesh_fixtures.h"
#include "host_interface.h"
#include "tri_object.h"

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override { TheHost().ResetScene(); }
    void TearDown() override { TheHost().ResetScene(); }

    // A node holding a copy of mesh, placed by tm.
    INode* AddMesh(const Mesh& mesh, const Matrix3& tm, DWORD wireColor = 0x00808080) {
        auto* object = new TriObject();
        object->mesh = mesh;
        INode* node = TheHost().CreateObjectNode(object);
        node->SetNodeTM(0, tm);
        node->SetWireColor(wireColor);
        return node;
    }

    std::vector<INode*> Nodes() { return TheHost().Scene().Nodes(); }
};
