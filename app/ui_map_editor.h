#pragma once
// The map side of `orvalis_app ui`: a texture map of a node's material, opened in the host's
// material editor as the user opens it from a map slot, worked by a script and saved as a picture.
#include <string>
#include <vector>
#include "ui_script.h"

class INode;
class Texmap;

// The map in the slot of the node's material whose name is slot or starts with slot and a blank,
// case aside ("diffuse" names "Diffuse Color"); null with the reason when there is none.
Texmap* FindMaterialMap(INode* node, const std::string& slot, std::string& error);

// Opens the map in a material editor, runs the actions and, when png is not empty, writes the
// editor's window there before the editor closes; false with the reason when any of it fails.
bool WorkMapEditor(Texmap* map, const std::vector<UiAction>& actions, const std::string& png, std::string& error);
