// `generate` with a draped sheet: the sheet's mesh is written as its pipeline leaves it, every
// vertex on the terrain just generated (as the terrain in the saved scene answers its heights),
// and a vertex beyond the terrain at the height of the terrain's frame.
#include <gtest/gtest.h>

#include "app_run.h"
#include "class_directory.h"
#include "export_readback.h"
#include "host_interface.h"
#include "scene_file.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"

namespace {

const char* kDraped = R"({"nodes": [
    {"name": "c0", "object": {"shape": [[-50, -50, 0], [50, -50, 0], [50, 50, 0], [-50, 50, 0]], "closed": true}},
    {"name": "c1", "object": {"shape": [[-20, -20, 12], [20, -20, 12], [20, 20, 12], [-20, 20, 12]], "closed": true}},
    {"name": "terrain", "position": [0, 0, 2],
     "object": {"class": "Vendaro", "params": {"Spline_Node": ["c0", "c1"], "Interations": 3}}},
    {"name": "sheet", "position": [5, -3, 100],
     "modifiers": [{"class": "Vendaro", "params": {"Land_Object": "terrain"}}],
     "object": {"mesh": {"verts": [[-30, -30, 0], [10, -25, 0], [0, 5, 7], [-40, 20, 0], [500, 0, 0]],
                         "faces": [[0, 1, 2], [0, 2, 3], [1, 4, 2]]}}}
]})";

TEST(GenerateDraped, SheetLiesOnTheGeneratedTerrain) {
    ScratchDir dir;
    WriteFile(dir / "draped.json", kDraped);
    AppRun run = RunApp({"generate", dir / "draped.json", "-o", dir / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("modified node \"sheet\""), std::string::npos) << run.out;

    // The classes are known only while the saved scene is read back; other tests load the module.
    struct KnownClasses {
        KnownClasses() {
            TheClassDirectory().Add(GetLandObjectDesc());
            TheClassDirectory().Add(GetOrvalisDesc());
        }
        ~KnownClasses() {
            TheHost().ResetScene();
            TheClassDirectory().Remove(GetOrvalisDesc());
            TheClassDirectory().Remove(GetLandObjectDesc());
        }
    } known;
    std::string error;
    ASSERT_TRUE(LoadScene(dir / "out/draped.orvscene", error)) << error;
    auto* land = static_cast<LandObject*>(TheHost().GetINodeByName(_M("terrain"))->GetObjectRef());

    ObjFile obj = ReadObj(dir / "out/sheet.obj");
    ASSERT_EQ(obj.v.size(), 5u);
    const float given[5][2] = {{-30, -30}, {10, -25}, {0, 5}, {-40, 20}, {500, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Point3 world(obj.v[i][0] + 5.0f, obj.v[i][1] - 3.0f, obj.v[i][2] + 100.0f);
        EXPECT_NEAR(obj.v[i][0], given[i][0], 1e-3f);
        EXPECT_NEAR(obj.v[i][1], given[i][1], 1e-3f);
        EXPECT_NEAR(world.z, land->GetSurfaceHeight(world - Point3(0.0f, 0.0f, 2.0f)) + 2.0f, 1e-3f);
        if (i < 4) {
            EXPECT_GT(world.z, 2.5f) << "inside the lowest contour";
        }
    }
    EXPECT_NEAR(obj.v[4][2], 2.0f - 100.0f, 1e-3f);
}

}  // namespace
