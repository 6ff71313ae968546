#pragma once
// `orvalis_app ui`: a node's object's rollouts, opened in the command panel as the host opens
// them when the object is selected, or a map of the node's material, opened in the material
// editor; worked by a script of user actions and saved as a picture.
#include <string>
#include "commands.h"

struct UiRequest {
    std::string scene;   // scene file to load
    std::string node;    // the node whose object's rollouts open
    std::string png;     // empty: no picture
    std::string script;  // empty: no actions
    std::string save;    // empty: the scene is not saved
    std::string map;     // empty: the object's rollouts; else the material's map slot that opens
};

// The script's format, for the command's help.
extern const char* const kUiScriptHelp;

int ShowObjectUi(const AppOptions& options, const UiRequest& request);
