#pragma once
// Binary glTF export of a triangle mesh in its own frame, under a root node that turns the host's
// z-up world into glTF's y-up one. Every map channel the mesh holds travels: channel 0 (vertex
// colours) as COLOR_0, channels 1 and up as TEXCOORD_0, TEXCOORD_1, ... in rising channel order,
// with the channel numbers listed in the mesh's extras as "map_channels" (glTF numbers its sets
// without gaps). v is flipped (glTF images start at the top). A mesh vertex is split into one glTF
// vertex per distinct set of map coordinates its corners use. Faces go into one primitive per
// material ID, each with a material of that ID's colour, so material borders stay visible.
#include <string>

class Mesh;

class FileReplacement;

// False with the reason when the file cannot be made or saved; the old file then stays. With a
// batch, the file is put in place when the batch is committed.
bool WriteGlb(Mesh& mesh, const std::string& name, const std::string& path, std::string& error,
              FileReplacement* batch = nullptr);
