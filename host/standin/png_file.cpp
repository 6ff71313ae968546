#include "png_file.h"

#include <png.h>

#include <array>
#include <span>
#include <vector>
#include "file_replace.h"

bool WritePng(const PixelBuffer& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": the image has no pixels";
        return false;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const COLORREF c : image.pixels) {
        rgb.push_back(static_cast<unsigned char>(c));
        rgb.push_back(static_cast<unsigned char>(c >> 8));
        rgb.push_back(static_cast<unsigned char>(c >> 16));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The first call measures, the second encodes.
    png_alloc_size_t size = 0;
    std::vector<unsigned char> encoded;
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        encoded.resize(size);
        if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) encoded.clear();
        encoded.resize(size);
    }
    if (encoded.empty()) {
        error = "cannot encode " + path + " as PNG: " + png.message;
        png_image_free(&png);
        return false;
    }
    const std::array<std::span<const unsigned char>, 1> parts{std::span<const unsigned char>(encoded)};
    return ReplaceFileContent(path, parts, error);
}
