#pragma once
// What a render is asked for, and the picture it gives.
#include <optional>
#include <vector>
#include "acolor.h"
#include "render_camera.h"

struct RenderSettings {
    int width = 640;
    int height = 480;
    int threads = 0;  // worker threads; 0 takes one per core of the machine
    TimeValue time = 0;
    std::optional<RenderCamera> camera;  // none: a camera framing every mesh in the scene
    AColor background{0.22f, 0.24f, 0.28f, 1.0f};
};

// Row-major, top row first. A pixel no surface covers holds the background and G-buffer id 0.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<AColor> pixels;
    std::vector<int> gbufferIds;  // the id the shading left on each pixel's sample

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * h, AColor());
        gbufferIds.assign(std::size_t(w) * h, 0);
    }
    const AColor& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
