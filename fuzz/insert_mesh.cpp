// Insert lists as a user may draw them, over a small fixed surface: each input becomes outlines
// that cross, repeat points, double back, run along each other, end on the surface's own points or
// lie outside it, and the mesh output triangulates them. Coordinates mostly fall on a half-unit
// lattice, so those coincidences are common; a few are raw floats. Inputs are short, so each one
// meshes in milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "builder/surface_builder.h"
#include "lattice_surface.h"
#include "mesh.h"

namespace {

constexpr std::size_t kLongestInput = 1024;
constexpr int kMostInserts = 24;
constexpr int kMostPoints = 24;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}
    bool Done() const { return at == end; }
    std::uint8_t Byte() { return at == end ? 0 : *at++; }
    float Raw() {
        std::uint8_t bytes[4] = {Byte(), Byte(), Byte(), Byte()};
        float v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    // Half-unit steps from -2 to 18 around the surface's 0 to 16; one in sixteen a raw float.
    Point2 NextPoint() {
        const std::uint8_t how = Byte();
        if (how >= 240) return Point2(Raw(), Raw());
        auto lattice = [](std::uint8_t b) { return 0.5f * static_cast<float>(b % 41) - 2.0f; };
        const float x = lattice(Byte());
        return Point2(x, lattice(Byte()));
    }

private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLongestInput) return 0;
    SurfaceBuilder b;
    lattice::FillLattice(b, 8);
    Reader in(data, size);
    while (!in.Done() && b.insertCount < kMostInserts) {
        const std::uint8_t head = in.Byte();
        const int count = in.Byte() % (kMostPoints + 1);
        InsertPolyline record(count, 1 + (head >> 4), head & 1, (head >> 1) % 3, (head >> 3) & 1);
        for (int j = 0; j < count; ++j) record.points[j] = in.NextPoint();
        b.AddInsert(std::move(record));
    }
    Mesh mesh;
    b.BuildMesh(mesh, Matrix3(1));
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        for (int j = 0; j < 3; ++j)
            if (mesh.faces[f].getVert(j) >= static_cast<DWORD>(mesh.getNumVerts())) __builtin_trap();
    return 0;
}
