// Window pictures written as PNG read back, through libpng, with every pixel in its place and
// the channels the right way round.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>
#include <windows.h>
#include "png_file.h"

namespace {

// Three by two pixels in one colour, with red at the top right and blue at the bottom left, so
// swapped channels or a flipped or transposed image would show.
TEST(PngFile, RoundTripKeepsEveryPixel) {
    PixelBuffer image;
    image.Resize(3, 2, RGB(10, 20, 30));
    image.Set(2, 0, RGB(255, 0, 0));
    image.Set(0, 1, RGB(0, 0, 255));
    const std::string path = ::testing::TempDir() + "gdi_round_trip.png";
    std::string error;
    ASSERT_TRUE(WritePng(image, path, error)) << error;

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
    // Asked for RGB, libpng gives three bytes per pixel, red first, in rows of 3 pixels, hence the
    // index (y * 3 + x) * 3.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) << png.message;
    ASSERT_EQ(png.width, 3u);
    ASSERT_EQ(png.height, 2u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const unsigned char* p = &rgb[(y * 3 + x) * 3];
            EXPECT_EQ(RGB(p[0], p[1], p[2]), image.At(x, y)) << x << "," << y;
        }
    std::filesystem::remove(path);
}

TEST(PngFile, UnwritableTargetsAreRefusedInWords) {
    PixelBuffer image;
    std::string error;
    // An empty buffer is refused with a message containing "no pixels"; a path into a folder that
    // does not exist fails with some message.
    EXPECT_FALSE(WritePng(image, ::testing::TempDir() + "gdi_empty.png", error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);

    image.Resize(1, 1, 0);
    error.clear();
    EXPECT_FALSE(WritePng(image, ::testing::TempDir() + "no such folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
