// `view` draws what a user would see: the terrain's icon in the selection colour only when the
// terrain is the node named selected, and one error line for a node the scene lacks.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <vector>

#include "app_run.h"

namespace {

// How many pixels of the picture have exactly that colour.
long CountColour(const std::string& path, unsigned char r, unsigned char g, unsigned char b) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return -1;
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return -1;
    long count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) count += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
    return count;
}

TEST(ViewCommand, SelectedTerrainShowsInTheSelectionColour) {
    ScratchDir dir;
    WriteFile(dir / "scene.json", R"({"nodes": [
        {"name": "terrain", "wire_color": [0, 0, 255], "object": {"class": "Vendaro", "params": {}}}]})");
    ASSERT_EQ(RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"}).status, 0);

    AppRun plain = RunApp({"view", dir / "scene.orvscene", "-o", dir / "plain.png"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(CountColour(dir / "plain.png", 255, 255, 255), 0);

    AppRun selected = RunApp({"view", dir / "scene.orvscene", "-o", dir / "sel.png", "--selected", "terrain", "--hardware"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    EXPECT_GT(CountColour(dir / "sel.png", 255, 255, 255), 100);

    EXPECT_TRUE(FailedWithOneLine(RunApp({"view", dir / "scene.orvscene", "-o", dir / "x.png", "--selected", "nope"}),
                                  1, "nope"));
}

}  // namespace
