/*
 * Builds one Embree scene per render from the nodes' meshes and answers closest-hit queries
 * against it. Build throws away any earlier device, scene and instances, then turns each node into
 * a RenderInstance whose index in instances is also its geometry ID, so a hit's geometry and
 * primitive IDs index Instance and the mesh's faces directly. The Device holds the library
 * handles; release frees them and runs again in the destructor.
 */
#include "ray_caster.h"

#include <embree3/rtcore.h>

#include <limits>
#include "ray_range.h"

// Defined here so the header needs none of Embree's types.
struct RayCaster::Device {
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
};

RayCaster::RayCaster() = default;

RayCaster::~RayCaster() { release(); }

void RayCaster::release() {
    if (!device) return;
    // The scene goes first, as it was made from the device.
    if (device->scene) rtcReleaseScene(device->scene);
    if (device->device) rtcReleaseDevice(device->device);
    device.reset();
}

namespace {

// One instance's triangles, numbered as its mesh's faces so a hit names the face directly.
void addGeometry(RTCDevice device, RTCScene scene, const RenderInstance& instance, unsigned id) {
    const Mesh& mesh = instance.WorldMesh();
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* verts = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                               3 * sizeof(float), mesh.numVerts));
    // A vertex beyond the range belongs only to faces that are never cast against; it goes in as the
    // origin, so the library is handed no coordinate it would have to leave out.
    for (int v = 0; v < mesh.numVerts; ++v) {
        const Point3 p = InRayRange(mesh.verts[v]) ? mesh.verts[v] : Point3();
        for (int i = 0; i < 3; ++i) verts[3 * v + i] = p[i];
    }
    auto* corners = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0,
                                                                   RTC_FORMAT_UINT3, 3 * sizeof(unsigned),
                                                                   mesh.numFaces));
    // An uncastable face comes back as corners 0, 0, 0: a triangle of zero area on vertex 0 that
    // no ray can hit, which still keeps face numbers aligned with the mesh.
    for (int f = 0; f < mesh.numFaces; ++f) {
        DWORD c[3];
        instance.FaceCorners(f, c);
        for (int i = 0; i < 3; ++i) corners[3 * f + i] = c[i];
    }
    rtcCommitGeometry(geometry);
    rtcAttachGeometryByID(scene, geometry, id);
    // The scene holds its own reference to the attached geometry, so this handle can be let go.
    rtcReleaseGeometry(geometry);
}

}  // namespace

bool RayCaster::Build(const std::vector<INode*>& nodes, TimeValue t, std::string& error) {
    release();
    instances.clear();
    bounds.Init();
    device = std::make_unique<Device>();
    device->device = rtcNewDevice(nullptr);
    if (!device->device) {
        error = "the ray caster cannot start (" + std::to_string(rtcGetDeviceError(nullptr)) + ")";
        // release resets device, so Cast after a failed build answers false.
        release();
        return false;
    }
    device->scene = rtcNewScene(device->device);
    // Robust traversal, so a ray along a shared edge never slips between its two faces.
    rtcSetSceneFlags(device->scene, RTC_SCENE_FLAG_ROBUST);
    for (INode* node : nodes) {
        auto instance = std::make_unique<RenderInstance>();
        // A skipped node takes no ID, so IDs stay dense: the third node that builds is instance 2
        // whatever nodes failed before it.
        if (!instance->Build(node, t)) continue;
        bounds += instance->Bounds();
        addGeometry(device->device, device->scene, *instance, static_cast<unsigned>(instances.size()));
        instances.push_back(std::move(instance));
    }
    // Committing builds the acceleration structure; casting needs it done first.
    rtcCommitScene(device->scene);
    return true;
}

bool RayCaster::Cast(const Point3& origin, const Point3& dir, RayHit& hit) const {
    if (!device) return false;
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh{};
    rh.ray.org_x = origin.x;
    rh.ray.org_y = origin.y;
    rh.ray.org_z = origin.z;
    rh.ray.dir_x = dir.x;
    rh.ray.dir_y = dir.y;
    rh.ray.dir_z = dir.z;
    // tnear 0 and tfar infinity cover the whole ray ahead of the origin; a mask of all ones lets
    // every geometry count.
    rh.ray.tnear = 0.0f;
    rh.ray.tfar = std::numeric_limits<float>::infinity();
    rh.ray.mask = 0xFFFFFFFFu;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(device->scene, &context, &rh);
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
    hit.instance = static_cast<int>(rh.hit.geomID);
    hit.face = static_cast<int>(rh.hit.primID);
    // Embree's u and v weigh corners 1 and 2, leaving 1 - u - v for corner 0: u 0.2, v 0.3 gives
    // (0.5, 0.2, 0.3).
    hit.bary = Point3(1.0f - rh.hit.u - rh.hit.v, rh.hit.u, rh.hit.v);
    // On a hit the library has shortened tfar to the hit's parameter along the ray, so distance is
    // in units of dir's length.
    hit.distance = rh.ray.tfar;
    return true;
}
