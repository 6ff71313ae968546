#include "terrain/map_and_index.h"

#include <exception>
#include <thread>

#include "builder/face_index.h"
#include "mesh.h"
#include "terrain/uvw_mapping.h"

namespace {

// Joins the thread however the scope is left, so that nothing it reads goes away under it.
class JoinOnExit {
public:
    explicit JoinOnExit(std::thread& thread) : thread_(thread) {}
    ~JoinOnExit() {
        if (thread_.joinable()) thread_.join();
    }
    JoinOnExit(const JoinOnExit&) = delete;
    JoinOnExit& operator=(const JoinOnExit&) = delete;

private:
    std::thread& thread_;
};

}  // namespace

void MapAndIndexSurface(Mesh& mesh, Mesh& geometry, IParamBlock2* block, const Matrix3& terrainTM,
                        PolyShape& outlines, MeshFaceIndex& index) {
    std::exception_ptr failure;
    std::thread indexing;
    bool onThread = false;
    try {
        indexing = std::thread([&] {
            try {
                index.Build(geometry);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        onThread = true;
    } catch (...) {
        // Without a thread, for want of one or of the memory to start it, the index waits for the map.
    }
    {
        JoinOnExit join(indexing);
        ApplyUVWMapping(mesh, block, terrainTM, outlines);
        mesh.buildNormals();
    }
    if (failure) std::rethrow_exception(failure);
    if (!onThread) index.Build(geometry);
}
