// The host's material layer: the standard material's shading, clones that keep shared maps
// shared, the default texture output, and materials carried through scene files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include "host_interface.h"
#include "inode.h"
#include "scene_file.h"
#include "std_mat.h"
#include "texture_output.h"
#include "tri_object.h"

namespace {

// A map of one colour and one perturbation everywhere.
class FlatMap : public Checker {
public:
    // Both checker colours are c, so the map gives the same colour at every point. The
    // perturbation is returned unchanged.
    FlatMap(AColor c, Point3 dp) : Checker(c, c), perturb(dp) {}
    Point3 EvalNormalPerturb(ShadeContext&) override { return perturb; }
    Point3 perturb;
};

// One shading case: whether a diffuse map and a bump map are set, the context's doMaps flag, and
// the colour expected out.
struct ShadeCase {
    const char* name;
    bool diffuseMap, bumpMap, doMaps;
    AColor expected;
};

TEST(StdMat, ShadesTheDiffuseColourOrItsMapLitAlongTheBumpedNormal) {
    // The eye looks along -z at a face whose normal is +z: full light, unless the bump tilts the
    // normal to (1, 0, 1) / sqrt 2, 45 degrees from the eye.
    const float tilted = StdMat::Ambient + (1.0f - StdMat::Ambient) * 0.70710677f;
    const ShadeCase cases[] = {
        {"colour", false, false, true, AColor(0.5f, 0.5f, 0.5f, 1.0f)},
        {"diffuse map", true, false, true, AColor(1.0f, 0.0f, 0.0f, 1.0f)},
        {"bump", false, true, true, AColor(0.5f * tilted, 0.5f * tilted, 0.5f * tilted, 1.0f)},
        {"maps off", true, true, false, AColor(0.5f, 0.5f, 0.5f, 1.0f)},
    };
    for (const ShadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh material, deleted at the end of the loop, so no map from an
        // earlier case is carried over.
        auto* mtl = new StdMat();
        if (c.diffuseMap) mtl->SetSubTexmap(StdMat::DiffuseSlot, new FlatMap(AColor(1.0f, 0.0f, 0.0f), Point3()));
        if (c.bumpMap) mtl->SetSubTexmap(StdMat::BumpSlot, new FlatMap(AColor(), Point3(1.0f, 0.0f, 0.0f)));
        ShadeContext sc;
        // NewSample comes before the fields are set, so these settings apply to this sample.
        sc.NewSample();
        // With doMaps false, both maps are set but ignored, so the plain diffuse colour comes out.
        sc.doMaps = c.doMaps;
        sc.normal = Point3(0.0f, 0.0f, 1.0f);
        sc.view = Point3(0.0f, 0.0f, -1.0f);
        mtl->Shade(sc);
        // Only red and green are compared with a tolerance, because the cosine is rounded. Alpha
        // must be exactly 1.
        EXPECT_NEAR(sc.out.c.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(sc.out.c.g, c.expected.g, 1e-6f);
        EXPECT_EQ(sc.out.c.a, 1.0f);
        mtl->DeleteThis();
    }
}

TEST(StdMat, CloneGivesOneCloneOfAMapSharedByBothSlots) {
    auto* mtl = new StdMat();
    auto* map = new Checker(AColor(0.1f, 0.2f, 0.3f), AColor(0.4f, 0.5f, 0.6f));
    mtl->SetSubTexmap(StdMat::DiffuseSlot, map);
    // The same Checker fills both slots, so the clone must keep them as one shared map.
    mtl->SetSubTexmap(StdMat::BumpSlot, map);
    mtl->SetName(_M("stone"));
    mtl->diffuse = AColor(0.9f, 0.8f, 0.7f);
    RemapDir remap;
    // The RemapDir records each clone it makes, so the second slot's reference to the map resolves
    // to the same clone.
    auto* copy = static_cast<StdMat*>(remap.CloneRef(mtl));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), MSTR(_M("stone")));
    EXPECT_EQ(copy->diffuse, mtl->diffuse);
    Texmap* cloned = copy->GetSubTexmap(StdMat::DiffuseSlot);
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, map);
    EXPECT_EQ(copy->GetSubTexmap(StdMat::BumpSlot), cloned);
    // The cloned map is a different object but carries the original's colours.
    EXPECT_EQ(static_cast<Checker*>(cloned)->color2, map->color2);
    copy->DeleteThis();
    mtl->DeleteThis();
}

TEST(TextureOutput, ScalesColourByTheLevelAfterInvertingAndLeavesAlpha) {
    TextureOutput* out = GetNewDefaultTextureOutput();
    const AColor c(0.25f, 0.5f, 1.0f, 0.75f);
    // A fresh default output has level 1 and no invert, so the colour passes through unchanged.
    EXPECT_EQ(out->Filter(c), c);
    out->SetOutputLevel(0, 2.0f);
    EXPECT_EQ(out->Filter(c), AColor(0.5f, 1.0f, 2.0f, 0.75f));
    out->SetInvert(TRUE);
    // Invert comes before the level: red is (1 - 0.25) × 2 = 1.5, green is (1 - 0.5) × 2 = 1.0,
    // blue is (1 - 1) × 2 = 0. Alpha stays at 0.75.
    EXPECT_EQ(out->Filter(c), AColor(1.5f, 1.0f, 0.0f, 0.75f));
    out->DeleteThis();
}

TEST(SceneFileMaterials, NodeMaterialsAndTheirMapsComeBackSharedAsSaved) {
    namespace fs = std::filesystem;
    const fs::path path =
        fs::temp_directory_path() / ("orvalis_materials_" + std::to_string(::getpid()) + ".orvscene");
    // The scene is reset first, so the three nodes created here are the only ones saved.
    TheHost().ResetScene();
    auto* mtl = new StdMat();
    mtl->SetName(_M("grass"));
    mtl->SetGBufID(7);
    mtl->diffuse = AColor(0.1f, 0.6f, 0.2f);
    mtl->bumpAmount = 0.25f;
    auto* map = new Checker(AColor(0.3f, 0.3f, 0.3f), AColor(0.9f, 0.9f, 0.9f));
    mtl->SetSubTexmap(StdMat::DiffuseSlot, map);
    mtl->SetSubTexmap(StdMat::BumpSlot, map);
    INode* first = TheHost().CreateObjectNode(new TriObject());
    INode* second = TheHost().CreateObjectNode(new TriObject());
    // The third node has no material, to check that an empty material slot loads as null.
    TheHost().CreateObjectNode(new TriObject());
    first->SetMtl(mtl);
    // Both nodes share one material, which must load back as one object.
    second->SetMtl(mtl);

    std::string error;
    ASSERT_TRUE(SaveScene(path.string(), error)) << error;
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(path.string(), error)) << error;
    // The file is removed before any later assertion can end the test and leave it behind.
    fs::remove(path);

    const std::vector<INode*> nodes = TheHost().Scene().Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    auto* loaded = static_cast<StdMat*>(nodes[0]->GetMtl());
    ASSERT_NE(loaded, nullptr);
    // Nodes load in the order they were created.
    EXPECT_EQ(nodes[1]->GetMtl(), loaded) << "one material for both nodes";
    EXPECT_EQ(nodes[2]->GetMtl(), nullptr);
    EXPECT_EQ(loaded->GetName(), MSTR(_M("grass")));
    EXPECT_EQ(loaded->GetGBufID(), 7);
    EXPECT_EQ(loaded->diffuse, AColor(0.1f, 0.6f, 0.2f));
    EXPECT_EQ(loaded->bumpAmount, 0.25f);
    auto* loadedMap = static_cast<Checker*>(loaded->GetSubTexmap(StdMat::DiffuseSlot));
    ASSERT_NE(loadedMap, nullptr);
    EXPECT_EQ(loaded->GetSubTexmap(StdMat::BumpSlot), loadedMap);
    EXPECT_EQ(loadedMap->color2, AColor(0.9f, 0.9f, 0.9f));
    // The scene is reset so the loaded nodes and material do not reach other tests.
    TheHost().ResetScene();
}

}  // namespace
