#pragma once
// Lookups over the terrain mesh that the mesh output uses.
class Mesh;

// The edge 3 x face + j of the first face side j (corner j to corner j + 1) that joins a and b in
// either direction; -1 when no side does.
int FindMeshEdge(Mesh& mesh, int a, int b);
