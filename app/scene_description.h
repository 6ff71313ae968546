#pragma once
// Scene descriptions: JSON that builds a scene as a user or a script would.
//
//   {"nodes": [
//     {"name": "contour 1",                  // required, unique: node tables name nodes by it
//      "position": [x, y, z],                // optional transform: scale, then rotation (degrees
//      "rotation": 30,                       //   about the z axis), then position; the default is
//      "scale": [sx, sy, sz] or s,           //   the identity
//      "wire_color": [r, g, b],              // optional, 0 to 255 each
//      "modifiers": [{"class": "Vendaro",    // optional, in the order they apply: modifier
//                     "params": {...}}],     //   classes by name, parameters as for objects
//      "object": ...}]}                      // required, one of:
//
//   {"shape": [[x, y, z], ...], "closed": true}            a spline shape of one line
//   {"lines": [{"points": [[x, y, z], ...], "closed": true}, ...]}   a spline shape of several
//   {"mesh": {"verts": [[x, y, z], ...], "faces": [[a, b, c], ...]}}  a triangle mesh
//   {"class": "Vendaro", "params": {"Interations": 8, "Spline_Node": ["contour 1"]}}
//       an object of a class a loaded module offers, found by class or internal name; parameters
//       by internal name, set once every node exists so tables may name any node.
//
// Beside "nodes", an optional "camera" entry is for renders only (camera_entry.h).
#include <string>
#include "json_values.h"

// Reads and parses the file. False with a one-line reason (missing file, JSON syntax error).
bool ReadDescription(const std::string& path, Json& description, std::string& error);
// Parses a description's text; errors begin with source, the name the text is known by.
bool ParseDescription(const std::string& text, const std::string& source, Json& description,
                      std::string& error);
// Builds the description into the host's scene, which must be empty. False with the reason,
// naming the node, at the first thing that cannot be built; the scene is then emptied again.
bool BuildScene(const Json& description, std::string& error);
