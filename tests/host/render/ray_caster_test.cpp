// Ray casting over node meshes: the nearest node, its face and the barycentrics, in world space.
#include <gtest/gtest.h>

#include "ray_caster.h"
#include "render_scene.h"

namespace {

// A 2 × 2 grid with planar coordinates at half its size on channel 1, moved to x = 10; above its
// first square, at z = 3, one triangle.
class RayCasterScene : public RenderScene {
protected:
    // Both nodes go into the caster at time 0; Build returns false and fills error when it cannot
    // build, which stops the test there.
    void SetUp() override {
        RenderScene::SetUp();
        Mesh grid = mesh_fixtures::Grid(2);
        mesh_fixtures::AddPlanarMap(grid, 1, 0.5f);
        ground = AddMesh(grid, TransMatrix(Point3(10.0f, 0.0f, 0.0f)));
        roof = AddMesh(mesh_fixtures::OneTriangle(), TransMatrix(Point3(10.0f, 0.0f, 3.0f)));
        std::string error;
        ASSERT_TRUE(caster.Build(Nodes(), 0, error)) << error;
    }

    INode* ground = nullptr;
    INode* roof = nullptr;
    RayCaster caster;
};

// One ray and what it should meet: the node, the face index, the three barycentric weights and the
// distance along dir.
struct CastCase {
    const char* what;
    Point3 origin, dir;
    bool roof;  // which node the ray meets first
    int face;
    Point3 bary;
    float distance;
};

TEST_F(RayCasterScene, HitsTheNearestNodeFaceAndBarycentrics) {
    const Point3 down(0.0f, 0.0f, -1.0f);
    // In the roof's frame, point (0.2, 0.3) gives weights (0.5, 0.2, 0.3): the first corner takes
    // 1 − 0.2 − 0.3 and the other two take x and y. Distances are measured in lengths of dir, so
    // the drop of 7 from z 10 to the roof becomes 3.5 when dir has length 2.
    const CastCase cases[] = {
        {"roof over ground", {10.2f, 0.3f, 10.0f}, down, true, 0, {0.5f, 0.2f, 0.3f}, 7.0f},
        {"ground, lower right face of the second square", {11.5f, 0.25f, 10.0f}, down, false, 2,
         {0.5f, 0.25f, 0.25f}, 10.0f},
        {"ground from below, upper left face", {10.2f, 0.3f, -5.0f}, {0.0f, 0.0f, 1.0f}, false, 1,
         {0.7f, 0.2f, 0.1f}, 5.0f},
        {"distance in units of a long direction", {10.2f, 0.3f, 10.0f}, {0.0f, 0.0f, -2.0f}, true, 0,
         {0.5f, 0.2f, 0.3f}, 3.5f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        RayHit hit;
        ASSERT_TRUE(caster.Cast(c.origin, c.dir, hit));
        EXPECT_EQ(caster.Instance(hit.instance).Node(), c.roof ? roof : ground);
        EXPECT_EQ(hit.face, c.face);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.bary[i], c.bary[i], 1e-5f) << "corner " << i;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    }
}

TEST_F(RayCasterScene, MissesBesideAndBehind) {
    RayHit hit;
    // x 12.5 is 2.5 in the grid's frame, past its far edge; the second ray starts above both nodes
    // and points away from them.
    EXPECT_FALSE(caster.Cast({12.5f, 1.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, hit));
    EXPECT_FALSE(caster.Cast({10.2f, 0.3f, 10.0f}, {0.0f, 0.0f, 1.0f}, hit));
}

TEST_F(RayCasterScene, InterpolatesMapCoordinatesAndNormalsOfTheHit) {
    RayHit hit;
    ASSERT_TRUE(caster.Cast({11.5f, 0.25f, 10.0f}, {0.0f, 0.0f, -1.0f}, hit));
    const RenderInstance& instance = caster.Instance(hit.instance);
    // The map runs in the object's own frame, not the world's.
    const Point3 uvw = instance.MapCoord(1, hit.face, hit.bary);
    EXPECT_NEAR(uvw.x, 0.75f, 1e-5f);
    EXPECT_NEAR(uvw.y, 0.125f, 1e-5f);
    EXPECT_EQ(instance.MapCoord(2, hit.face, hit.bary), Point3());
    EXPECT_EQ(instance.FaceNormal(hit.face), Point3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(instance.SmoothNormal(hit.face, hit.bary), Point3(0.0f, 0.0f, 1.0f));
}

TEST_F(RenderScene, CastsInWorldSpaceThroughTheNodeTransform) {
    // Turned a quarter about z and moved: the triangle's corner (1, 0, 0) lands on (5, 1, 0).
    AddMesh(mesh_fixtures::OneTriangle(), RotateZMatrix(1.5707963f) * TransMatrix(Point3(5.0f, 0.0f, 0.0f)));
    RayCaster caster;
    std::string error;
    ASSERT_TRUE(caster.Build(Nodes(), 0, error)) << error;
    RayHit hit;
    ASSERT_TRUE(caster.Cast({4.9f, 0.8f, 1.0f}, {0.0f, 0.0f, -1.0f}, hit));
    EXPECT_NEAR(hit.bary[1], 0.8f, 1e-5f);
    EXPECT_NEAR(hit.bary[2], 0.1f, 1e-5f);
    EXPECT_FALSE(caster.Cast({5.5f, 0.5f, 1.0f}, {0.0f, 0.0f, -1.0f}, hit));
}

TEST_F(RenderScene, LeavesOutNodesWithoutFaces) {
    // An empty mesh has no faces, so the caster makes no instance for it and the triangle's node
    // becomes instance 0.
    AddMesh(Mesh(), Matrix3());
    INode* shown = AddMesh(mesh_fixtures::OneTriangle(), Matrix3());
    RayCaster caster;
    std::string error;
    ASSERT_TRUE(caster.Build(Nodes(), 0, error)) << error;
    ASSERT_EQ(caster.NumInstances(), 1);
    EXPECT_EQ(caster.Instance(0).Node(), shown);
}

}  // namespace
