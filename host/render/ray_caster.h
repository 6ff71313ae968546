#pragma once
// Closest-hit ray casting over the scene's meshes, with Embree. Built once per render on the
// user-interface thread; afterwards Cast only reads, so any number of workers may cast at once.
#include <memory>
#include <string>
#include <vector>
#include "render_instance.h"

// Where a ray first meets a surface. bary weighs the face's three corners, in corner order.
struct RayHit {
    int instance = -1;
    int face = -1;
    Point3 bary;
    float distance = 0.0f;  // along the ray, in units of its direction's length
};

class RayCaster {
public:
    RayCaster();
    ~RayCaster();
    RayCaster(const RayCaster&) = delete;
    RayCaster& operator=(const RayCaster&) = delete;

    // Takes every node that evaluates to a mesh with faces at time t; other nodes (shapes, empty
    // objects) are not seen. False with the reason when the ray-casting device cannot start.
    bool Build(const std::vector<INode*>& nodes, TimeValue t, std::string& error);

    // The nearest surface along origin + s * dir for s > 0, both sides of a face counting.
    bool Cast(const Point3& origin, const Point3& dir, RayHit& hit) const;

    int NumInstances() const { return static_cast<int>(instances.size()); }
    const RenderInstance& Instance(int i) const { return *instances[i]; }
    // The world-space box around every instance.
    Box3 Bounds() const { return bounds; }

private:
    struct Device;
    void release();

    std::unique_ptr<Device> device;
    std::vector<std::unique_ptr<RenderInstance>> instances;
    Box3 bounds;
};
