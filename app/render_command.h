#pragma once
// orvalis_app render: builds a scene description (its "camera" entry included) or loads a scene
// file, renders it with the host's renderer and writes the picture as PNG.
#include <string>
#include "commands.h"

struct RenderRequest {
    std::string scene;    // a description when it ends in .json, otherwise a scene file
    std::string output;   // empty: the scene's path with .png in place of its extension
    std::string size;     // "WIDTHxHEIGHT"; empty: 640x480
    std::string threads;  // a count from 1 to 256; empty: one per core
};

// Nothing is written unless the whole picture was rendered: a bad size, thread count or scene, a
// failed render and the user's cancel each end with one line on stderr and a failure status.
int RenderScene(const AppOptions& options, const RenderRequest& request);
