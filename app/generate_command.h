#pragma once
// The app's main job, `generate`: builds a scene description, presses "Generate Surface" on every
// terrain in it, as a user would, and writes into the output folder the scene file (named for the
// description) and for each terrain node its mesh as <node>.obj with <node>.mtl and as <node>.glb;
// then the same for every other node with modifiers, its mesh evaluated through its whole pipeline
// (draped onto the terrains just generated), in its object's own frame.
// Each builder stage shows its progress bar; the first Ctrl-C cuts the build short, and what it
// built is still saved. stdout gets the points, faces and material IDs of each terrain and the
// time of each step.
#include <string>
#include "commands.h"

// An empty outDir is "out". 0 when everything was written; 1 after one line on stderr when the module, the description or
// the folder fails (the folder is made and checked once the description is read, before anything is
// generated) or a file cannot be saved. A failed run changes no file in the folder and leaves no
// folder it made.
int GenerateTerrains(const AppOptions& options, const std::string& description, const std::string& outDir);
