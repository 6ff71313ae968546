#pragma once
// `create`: places a terrain object in a scene file with a click and a drag in the top viewport,
// as a user would, and saves the result.
#include <string>
#include "commands.h"

// click and drag are window pixels of a 400 by 400 top view that frames the scene, as "X,Y".
int CreateByMouse(const AppOptions& options, const std::string& sceneFile, const std::string& outFile,
                  const std::string& click, const std::string& drag);
