/*
 * Runs the render command. It parses the size and thread options and checks the module, scene and
 * output paths. It then loads the module and the scene (a .json description or a scene file),
 * renders the host's nodes and writes a PNG. The PNG goes through a FileReplacement and is put in
 * place only by Commit, after a last check of the host's cancel flag. Every failure returns
 * through Fail with a single message.
 */
#include "render_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>
#include "camera_entry.h"
#include "file_checks.h"
#include "file_replace.h"
#include "host_interface.h"
#include "module_host.h"
#include "png_file.h"
#include "renderer.h"
#include "scene_description.h"
#include "scene_file.h"

namespace {

constexpr int kLargestSide = 16384;
constexpr int kMostThreads = 256;
constexpr const char* kCancelled = "render cancelled: nothing written";

// A whole number from low to high written in plain digits, nothing around it.
bool readCount(const std::string& text, int low, int high, int& value) {
    // The limit of nine digits keeps stoi within the int range. Signs, spaces and an empty string
    // are refused.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

bool readSize(const std::string& text, RenderSettings& settings, std::string& error) {
    if (text.empty()) return true;
    std::smatch parts;
    // Example: "1920x1080" matches, and then each side must lie between 1 and 16384. Input such as
    // "0x10" or "1920X1080" gets the same single message.
    if (std::regex_match(text, parts, std::regex("([0-9]+)x([0-9]+)")) &&
        readCount(parts[1], 1, kLargestSide, settings.width) && readCount(parts[2], 1, kLargestSide, settings.height))
        return true;
    error = "--size must be WIDTHxHEIGHT with each from 1 to " + std::to_string(kLargestSide) + ", got \"" + text + "\"";
    return false;
}

bool readThreads(const std::string& text, RenderSettings& settings, std::string& error) {
    // An empty string leaves the settings' thread count as it was.
    if (text.empty() || readCount(text, 1, kMostThreads, settings.threads)) return true;
    error = "--threads must be a whole number from 1 to " + std::to_string(kMostThreads) + ", got \"" + text + "\"";
    return false;
}

bool isDescription(const std::string& path) { return std::filesystem::path(path).extension() == ".json"; }

bool loadScene(const std::string& path, RenderSettings& settings, std::string& error) {
    if (!isDescription(path)) return LoadScene(path, error);
    Json description;
    if (!ReadDescription(path, description, error)) return false;
    // The camera entry is read before the scene is built, so a bad camera fails before any node is
    // created.
    if (!ReadCameraEntry(description, settings.camera, error) || !BuildScene(description, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The picture as the host's pixel buffers hold one: 8 bits a channel, rounded, alpha dropped. The
// rendered image goes on the way (its ids first, to make room), so the file is written in less
// memory than the render held.
PixelBuffer takePixels(RenderedImage image) {
    // Swapping with an empty vector releases the ids' memory, which clear alone would keep.
    std::vector<int>().swap(image.gbufferIds);
    // Example: 0.5 gives 0.5 * 255 + 0.5 = 128 after truncation. Values outside 0 to 1 are clamped
    // first.
    auto channel = [](float v) { return static_cast<DWORD>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    PixelBuffer pixels;
    pixels.Resize(image.width, image.height, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const AColor& c = image.At(x, y);
            // Red goes in the low byte, green in the next and blue above that; the top byte stays
            // zero.
            pixels.Set(x, y, channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16);
        }
    return pixels;
}

}  // namespace

int RenderScene(const AppOptions& options, const RenderRequest& request) {
    RenderSettings settings;
    std::string error;
    // Example: a scene at "scenes/a.json" with no output given writes "scenes/a.png".
    const std::string output = request.output.empty()
                                   ? std::filesystem::path(request.scene).replace_extension(".png").string()
                                   : request.output;
    // The options and paths are all checked before the module is loaded or anything is built.
    if (!readSize(request.size, settings, error) || !readThreads(request.threads, settings, error) ||
        !CheckCommandFiles({AppModulePath(options), request.scene}, {output}, error))
        return Fail(error);
    // The module is declared before the image and the file replacement, so it is destroyed after
    // both at every return.
    ModuleHost module;
    if (!LoadAppModule(options, module, error) || !loadScene(request.scene, settings, error)) return Fail(error);

    RenderedImage image;
    switch (Render(TheHost().Scene().Nodes(), settings, image, error)) {
        case RenderResult::Done: break;
        case RenderResult::Cancelled: return Fail(kCancelled);
        case RenderResult::Failed: return Fail(error);
    }
    FileReplacement files;
    if (!WritePng(takePixels(std::move(image)), output, error, &files)) return Fail(error);
    // A Ctrl-C while the picture was encoded and written still cancels: it is not in place yet.
    if (TheHost().GetCancel()) return Fail(kCancelled);
    // Only Commit puts the written picture in place at the output path.
    if (!files.Commit(error)) return Fail(error);
    std::cout << "rendered " << request.scene << " at " << settings.width << 'x' << settings.height << " into "
              << output << '\n';
    return 0;
}
