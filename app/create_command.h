#pragma once
// `create`: places a terrain object in a scene file with a click and a drag in the top viewport,
// as a user would, and saves the result.
#include <string>
#include "commands.h"

// click and drag are window pixels of the host's square top viewport (HostInterface::viewportSize
// on a side) framing the scene, as "X,Y".
int CreateByMouse(const AppOptions& options, const std::string& sceneFile, const std::string& outFile,
                  const std::string& click, const std::string& drag);
