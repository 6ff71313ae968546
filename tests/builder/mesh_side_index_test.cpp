#include <gtest/gtest.h>

#include <random>

#include "builder/mesh_output.h"
#include "mesh.h"

namespace {

// The rule the index stands in for: the first side, face by face and corner by corner, that joins
// a and b in either direction.
int FirstSideByScan(Mesh& mesh, int a, int b) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int j = 0; j < 3; ++j) {
            const int from = static_cast<int>(mesh.faces[f].getVert(j));
            const int to = static_cast<int>(mesh.faces[f].getVert((j + 1) % 3));
            if ((from == a && to == b) || (from == b && to == a)) return 3 * f + j;
        }
    }
    return -1;
}

// Few vertices and many faces, so sides repeat in both directions, faces repeat and some fold onto
// one or two vertices; every pair, in both orders and with itself, is asked.
TEST(MeshSideIndex, AnswersAsTheScanDoes) {
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        const int verts = 2 + round;
        std::uniform_int_distribution<int> vertex(0, verts - 1);
        Mesh mesh;
        mesh.setNumVerts(verts);
        mesh.setNumFaces(3 * round);
        for (int f = 0; f < mesh.getNumFaces(); ++f) mesh.faces[f].setVerts(vertex(random), vertex(random), vertex(random));
        const MeshSideIndex index(mesh);
        for (int a = -1; a <= verts; ++a)
            for (int b = -1; b <= verts; ++b)
                ASSERT_EQ(index.Find(a, b), FirstSideByScan(mesh, a, b)) << round << ": " << a << ", " << b;
    }
}

}  // namespace
