// orvalis_app render on scenes that reach toward the ends of the float range: what rays can be cast
// at is rendered and framed, and a camera whose rays cannot be cast is refused in one line.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>
#include "app_run.h"

namespace {

// A red square of 4 × 4 units across the origin, upright in x and z.
const std::string kWall = R"({"name": "wall", "wire_color": [200, 40, 40],
  "object": {"mesh": {"verts": [[-2, 0, -2], [2, 0, -2], [2, 0, 2], [-2, 0, 2]], "faces": [[0, 1, 2], [0, 2, 3]]}}})";

// A triangle with one corner at `far`, beside the wall, under the transform's entries.
std::string farTriangle(const std::string& far, const std::string& transform = "", const std::string& name = "far") {
    return R"({"name": ")" + name + R"(", )" + transform + R"("object": {"mesh": {"verts": [[3, 0, 0], [4, 0, 0], )" + far +
           R"(], "faces": [[0, 1, 2]]}}})";
}

std::string description(const std::vector<std::string>& nodes, const std::string& camera = "") {
    std::string text = "{" + camera + R"("nodes": [)";
    for (std::size_t i = 0; i < nodes.size(); ++i) text += (i ? ", " : "") + nodes[i];
    return text + "]}";
}

// The red, green and blue of the picture's middle pixel; empty when it cannot be read.
std::vector<int> middlePixel(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return {};
    const unsigned char* p = &rgb[((png.height / 2) * png.width + png.width / 2) * 3];
    return {p[0], p[1], p[2]};
}

// Faces with a corner beyond what rays can be cast at are left out, and the camera frames the rest:
// the wall fills the middle of the picture.
TEST(RenderFar, FacesBeyondTheRayRangeAreLeftOutAndTheRestFramed) {
    const struct {
        const char* what;
        std::string scene;
    } cases[] = {
        {"a corner near the float range's end", description({kWall, farTriangle("[-3e38, 0, 0]")})},
        {"a corner beyond the ray range", description({kWall, farTriangle("[0, 0, 2e18]")})},
        {"a transform that carries a corner beyond the float range",
         description({kWall, farTriangle("[0, 0, 3e30]", R"("scale": 1e9, )")})},
        {"the wall's own face with a far corner",
         description({R"({"name": "wall", "wire_color": [200, 40, 40], "object": {"mesh": {"verts": [[-2, 0, -2],
            [2, 0, -2], [2, 0, 2], [-2, 0, 2], [-3e38, 0, 0]], "faces": [[0, 1, 2], [0, 2, 3], [0, 4, 3]]}}})"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        WriteFile(dir / "far.json", c.scene);
        const AppRun run = RunApp({"render", dir / "far.json", "-o", dir / "far.png", "--size", "40x30", "--threads", "2"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<int> middle = middlePixel(dir / "far.png");
        ASSERT_EQ(middle.size(), 3u);
        EXPECT_GT(middle[0], 150);
        EXPECT_LT(middle[1], 60);
    }
}

TEST(RenderFar, CamerasWhoseRaysCannotBeCastAreRefusedInOneLine) {
    const struct {
        const char* what;
        std::string scene;
        const char* says;
    } cases[] = {
        {"meshes too far apart to frame",
         description({farTriangle("[1e18, 0, 0]"), farTriangle("[-1e18, 0, 1e18]", "", "far too")}), "spans too far to frame"},
        {"a single mesh too wide to frame", description({farTriangle("[1.8e18, 0, 1.8e18]")}), "spans too far to frame"},
        {"a camera beyond the ray range",
         description({kWall}, R"("camera": {"position": [5e18, 0, 0], "target": [0, 0, 0]}, )"),
         "the camera stands or looks beyond"},
        {"a camera just beyond the ray range",
         description({kWall}, R"("camera": {"position": [0, -1.9e18, 0], "target": [0, 0, 0]}, )"),
         "the camera stands or looks beyond"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        WriteFile(dir / "far.json", c.scene);
        const AppRun run = RunApp({"render", dir / "far.json", "-o", dir / "far.png", "--size", "40x30"});
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.says));
        EXPECT_FALSE(std::filesystem::exists(dir / "far.png"));
    }
    // A camera far out but within the range still renders.
    ScratchDir dir;
    WriteFile(dir / "near.json",
              description({kWall}, R"("camera": {"position": [0, -1e18, 0], "target": [0, 0, 0]}, )"));
    EXPECT_EQ(RunApp({"render", dir / "near.json", "-o", dir / "near.png", "--size", "8x6"}).status, 0);
}

}  // namespace
