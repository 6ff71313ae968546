/*
 * Encodes a pixel buffer as PNG in memory with libpng's simplified API and hands the bytes to the
 * file replacement. WritePng refuses an image with no pixels and turns a failed allocation during
 * encoding into an error message. When the encoded bytes are empty it writes nothing, so the old
 * file stays.
 */
#include "png_file.h"

#include <png.h>

#include <array>
#include <new>
#include <span>
#include <vector>
#include "file_replace.h"

namespace {

// The image's bytes as PNG, or nothing with the reason in error.
std::vector<unsigned char> encode(const PixelBuffer& image, const std::string& path, std::string& error) {
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const COLORREF c : image.pixels) {
        // COLORREF keeps red in the low byte, then green, then blue; the loop unpacks each pixel
        // into that R, G, B byte order.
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
    // A null buffer asks libpng only for the size it needs.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        encoded.resize(size);
        if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) encoded.clear();
        encoded.resize(size);
    }
    // An empty result means encoding failed; png.message holds libpng's reason, and png_image_free
    // releases its state.
    if (encoded.empty()) {
        error = "cannot encode " + path + " as PNG: " + png.message;
        png_image_free(&png);
    }
    return encoded;
}

}  // namespace

bool WritePng(const PixelBuffer& image, const std::string& path, std::string& error, FileReplacement* batch) {
    // A width or height of zero or less is refused before any encoding.
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": the image has no pixels";
        return false;
    }
    std::vector<unsigned char> encoded;
    try {
        encoded = encode(image, path, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to encode the " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " picture " + path + " as PNG";
        return false;
    }
    if (encoded.empty()) return false;
    const std::array<std::span<const unsigned char>, 1> parts{std::span<const unsigned char>(encoded)};
    return ReplaceFileContent(path, parts, error, batch);
}
