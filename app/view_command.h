#pragma once
// `view`: the top and perspective viewports of a scene file side by side in one picture.
#include <string>
#include "commands.h"

// selected (may be empty) names the node shown selected; hardware draws meshes through their
// objects' render items as the hardware viewport does.
int ViewScene(const AppOptions& options, const std::string& sceneFile, const std::string& png,
              const std::string& selected, bool hardware);
