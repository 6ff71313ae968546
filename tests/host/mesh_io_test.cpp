/*
 * Checks that a mesh's chunked save and load round-trip, and how Load handles damaged or cut-short
 * streams. The first test saves several meshes inside an outer chunk and loads them into a mesh
 * that already holds other content. The second builds raw payloads chunk by chunk through Payload
 * and Chunk, each with one damaged part, and expects IO_ERROR and an empty mesh. The third loads
 * every prefix of one saved stream and checks that the result either failed with no faces or has
 * faces that name only existing vertices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include "chunk_io.h"
#include "host/mesh_fixtures.h"
#include "mesh.h"

using namespace mesh_fixtures;

namespace {

Mesh MappedAndSelected() {
    Mesh m = Grid(2);
    AddPlanarMap(m, 1, 0.5f);
    AddPlanarMap(m, 3, 2.0f);  // channel 2 stays off: a gap in the channels
    m.setMapSupport(0);        // vertex colours at their default
    m.faces[5].setSmGroup(6);
    m.faces[6].setEdgeVisFlags(1, 0, 1);
    m.vertSel.Set(4);
    m.faceSel.Set(7);
    // Edge bits are indexed 3 * face + side, so bit 7 is face 2's side 1.
    m.edgeSel.Set(3 * 2 + 1);
    m.selLevel = MESH_EDGE;
    return m;
}

// The selection as the builder leaves it: three more edge bits than the mesh has face edges.
Mesh OversizedEdgeSelection() {
    Mesh m = OneTriangle();
    m.edgeSel.SetSize(6);
    // Bit 5 lies in the extra range, past bits 0 to 2 that the single face uses, so the round trip
    // must carry bits beyond the face edges.
    m.edgeSel.Set(5);
    return m;
}

TEST(MeshIo, SaveClearLoadGivesTheSameMesh) {
    struct Case {
        const char* name;
        Mesh mesh;
    };
    const Case cases[] = {
        {"empty", Mesh()},
        {"one triangle", OneTriangle()},
        {"map channels and selections", MappedAndSelected()},
        {"oversized edge selection", OversizedEdgeSelection()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySave save;
        // The save is wrapped in an outer chunk that the load side opens before Load and closes
        // after it, so Load has to stop inside that chunk.
        save.BeginChunk(0x000A);
        ASSERT_EQ(c.mesh.Save(&save), IO_OK);
        save.EndChunk();

        Mesh loaded = Grid(1);  // whatever it held before must go
        MemoryLoad load(save.Bytes());
        ASSERT_EQ(load.OpenChunk(), IO_OK);
        ASSERT_EQ(loaded.Load(&load), IO_OK);
        EXPECT_EQ(load.CloseChunk(), IO_OK);
        ExpectSameMesh(loaded, c.mesh);
    }
}

// Writes the chunks a mesh would hold, with one part damaged.
std::vector<unsigned char> Payload(const std::function<void(ISave&)>& write) {
    // Nothing encloses these chunks, so Load reads them at the top level.
    MemorySave s;
    write(s);
    return s.Bytes();
}

template <class T>
void Chunk(ISave& s, USHORT id, const std::vector<T>& values) {
    ULONG n;
    s.BeginChunk(id);
    s.Write(values.data(), static_cast<ULONG>(values.size() * sizeof(T)), &n);
    s.EndChunk();
}

const std::vector<Point3> kThreeVerts = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};

Face MakeFace(DWORD a, DWORD b, DWORD c) {
    Face f;
    f.setVerts(a, b, c);
    return f;
}

TEST(MeshIo, DamagedPayloadsAreRefusedAndLeaveAnEmptyMesh) {
    struct Case {
        const char* what;
        std::function<void(ISave&)> write;
    };
    const Case cases[] = {
        {"corner names a vertex that does not exist",
         [](ISave& s) {
             Chunk(s, 0x3001, kThreeVerts);
             // Only vertices 0 to 2 exist, so corner index 3 is out of range.
             Chunk(s, 0x3002, std::vector<Face>{MakeFace(0, 1, 3)});
         }},
        {"face array cut mid-face",
         [](ISave& s) {
             Chunk(s, 0x3001, kThreeVerts);
             Chunk(s, 0x3002, std::vector<std::uint32_t>{0, 1, 2, 0});
         }},
        {"map channel with fewer faces than the mesh",
         [](ISave& s) {
             Chunk(s, 0x3001, kThreeVerts);
             // One face in the mesh, but the channel below writes a channel number and vertices
             // with no face chunk.
             Chunk(s, 0x3002, std::vector<Face>{MakeFace(0, 1, 2)});
             s.BeginChunk(0x3004);
             Chunk(s, 0x3010, std::vector<std::int32_t>{1});
             Chunk(s, 0x3011, kThreeVerts);
             s.EndChunk();
         }},
        {"map face names a map vertex that does not exist",
         [](ISave& s) {
             Chunk(s, 0x3001, kThreeVerts);
             Chunk(s, 0x3002, std::vector<Face>{MakeFace(0, 1, 2)});
             s.BeginChunk(0x3004);
             Chunk(s, 0x3010, std::vector<std::int32_t>{1});
             Chunk(s, 0x3011, std::vector<Point3>{{0.0f, 0.0f, 0.0f}});
             // Only map vertex 0 was written, so the corner naming 1 points past the end.
             Chunk(s, 0x3012, std::vector<std::uint32_t>{0, 0, 1});
             s.EndChunk();
         }},
        {"map channel number out of range",
         [](ISave& s) {
             s.BeginChunk(0x3004);
             Chunk(s, 0x3010, std::vector<std::int32_t>{100});
             s.EndChunk();
         }},
        {"selection with words for more bits than it holds",
         [](ISave& s) { Chunk(s, 0x3005, std::vector<std::uint32_t>{3, 0, 0, 0, 0, 0}); }},
        {"selection with a bit set past its size",
         [](ISave& s) { Chunk(s, 0x3005, std::vector<std::uint32_t>{3, 8, 0}); }},
        {"negative map count", [](ISave& s) { Chunk(s, 0x3003, std::vector<std::int32_t>{-1}); }},
    };
    for (const Case& c : cases) {
        auto bytes = Payload(c.write);
        MemoryLoad load(bytes);
        // Starts with content so the checks below show that a refused load empties the mesh rather
        // than keeping the triangle.
        Mesh m = OneTriangle();
        EXPECT_EQ(m.Load(&load), IO_ERROR) << c.what;
        EXPECT_EQ(m.numVerts, 0) << c.what;
        EXPECT_EQ(m.numFaces, 0) << c.what;
    }
}

// A cut anywhere inside the mesh's stream, read at the top level, either fails or leaves only
// whole chunks; it never reads past the cut or yields a mesh whose faces name missing vertices.
TEST(MeshIo, EveryCutOfTheStreamLoadsSafely) {
    MemorySave save;
    ASSERT_EQ(MappedAndSelected().Save(&save), IO_OK);
    const auto& bytes = save.Bytes();
    // Each prefix length from 0, an empty stream, up to one byte short of the whole.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        MemoryLoad load(bytes.data(), cut);
        Mesh m;
        // On a failed load the mesh must hold no faces. A successful one must have every face
        // corner below numVerts.
        if (m.Load(&load) != IO_OK) {
            EXPECT_EQ(m.numFaces, 0);
            continue;
        }
        for (int f = 0; f < m.numFaces; ++f)
            for (DWORD v : m.faces[f].v) ASSERT_LT(v, DWORD(m.numVerts)) << "cut " << cut;
    }
}

}  // namespace
