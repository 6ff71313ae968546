#pragma once
// Wavefront OBJ export of a triangle mesh in its own frame, with its material file beside it
// (the OBJ's name with .mtl in place of its extension). Faces are written one group and one
// material per material ID they use (named material_<ID>, the ID counted from 1), each material
// with its diffuse colour; the coordinates of one map channel as vt (u, v) and the vertex normals
// as vn. Both files are saved whole or not at all.
#include <string>

class Mesh;

class FileReplacement;

// False with the reason when either file cannot be saved; both old files then stay. With a batch,
// the files are put in place when the batch is committed. Without the channel the faces carry no vt.
bool WriteObj(Mesh& mesh, const std::string& name, int mapChannel, const std::string& objPath, std::string& error,
              FileReplacement* batch = nullptr);
// The material file's path for an OBJ path.
std::string MtlPathFor(const std::string& objPath);
