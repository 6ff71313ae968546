// Mesh::Save + Mesh::Load of a 1,000,000-face mesh with one map channel, against copying the
// same number of bytes raw (one buffer written from the arrays, then arrays read from it).
// Target: the mesh round trip within 2x of the raw one.
#include <benchmark/benchmark.h>

#include <cstring>
#include "chunk_io.h"
#include "mesh.h"

namespace {

// 500 × 1000 squares, two faces each: exactly 1,000,000 faces; map channel 1 mirrors them.
const Mesh& MillionFaceMesh() {
    static const Mesh mesh = [] {
        const int rows = 500, cols = 1000, w = cols + 1;
        Mesh m;
        m.setNumVerts((rows + 1) * w);
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) m.setVert(r * w + c, float(c), float(r), float((r * c) % 7));
        m.setNumFaces(2 * rows * cols);
        m.setMapSupport(1);
        m.setNumMapVerts(1, m.numVerts);
        for (int v = 0; v < m.numVerts; ++v) m.mapVerts(1)[v] = UVVert(m.verts[v].x / cols, m.verts[v].y / rows, 0.0f);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                int k = 2 * (r * cols + c), v0 = r * w + c;
                m.faces[k].setVerts(v0, v0 + 1, v0 + w + 1);
                m.faces[k + 1].setVerts(v0, v0 + w + 1, v0 + w);
                for (int f : {k, k + 1}) {
                    m.faces[f].setEdgeVisFlags(1, 1, 0);
                    m.faces[f].setSmGroup(1);
                    m.faces[f].setMatID(MtlID(c % 4));
                    m.mapFaces(1)[f].setTVerts(m.faces[f].v[0], m.faces[f].v[1], m.faces[f].v[2]);
                }
            }
        return m;
    }();
    return mesh;
}

std::size_t SavedSize() {
    MemorySave save;
    MillionFaceMesh().Save(&save);
    return save.Bytes().size();
}

void BM_MeshSaveLoad(benchmark::State& state) {
    const Mesh& mesh = MillionFaceMesh();
    for (auto _ : state) {
        MemorySave save;
        mesh.Save(&save);
        MemoryLoad load(save.Bytes());
        Mesh loaded;
        if (loaded.Load(&load) != IO_OK) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.faces);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SavedSize()));
}
BENCHMARK(BM_MeshSaveLoad)->Unit(benchmark::kMillisecond);

// The same bytes with no format at all: the arrays copied into one buffer of the saved size, and
// back out into freshly allocated arrays.
void BM_RawSaveLoad(benchmark::State& state) {
    const Mesh& mesh = MillionFaceMesh();
    const std::size_t total = SavedSize();
    struct Part {
        const void* data;
        std::size_t bytes;
    };
    const Part parts[] = {
        {mesh.verts, sizeof(Point3) * mesh.numVerts},
        {mesh.faces, sizeof(Face) * mesh.numFaces},
        {mesh.Map(1).tv, sizeof(UVVert) * mesh.Map(1).vnum},
        {mesh.Map(1).tf, sizeof(TVFace) * mesh.Map(1).fnum},
    };
    for (auto _ : state) {
        std::vector<unsigned char> buffer(total);
        std::size_t at = 0;
        for (const Part& p : parts) {
            std::memcpy(buffer.data() + at, p.data, p.bytes);
            at += p.bytes;
        }
        std::vector<Point3> verts(mesh.numVerts), mapVerts(mesh.Map(1).vnum);
        std::vector<Face> faces(mesh.numFaces);
        std::vector<TVFace> mapFaces(mesh.Map(1).fnum);
        void* targets[] = {verts.data(), faces.data(), mapVerts.data(), mapFaces.data()};
        at = 0;
        for (int i = 0; i < 4; ++i) {
            std::memcpy(targets[i], buffer.data() + at, parts[i].bytes);
            at += parts[i].bytes;
        }
        benchmark::DoNotOptimize(faces.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}
BENCHMARK(BM_RawSaveLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
