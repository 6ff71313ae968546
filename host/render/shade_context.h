#pragma once
// The state of one shading sample, as the renderer hands it to materials and texture maps.
// The renderer fills the public sample fields for each sample and calls NewSample before the
// first map is asked, so the colour cache never carries a colour over from another sample.
// Points are kept in camera space, with the transforms from camera space into the world and into
// the shaded object's own frame. A material's Shade leaves its result in `out`.
#include "acolor.h"
#include "host_types.h"
#include "matrix3.h"
#include "point3.h"

class INode;
class LightDesc;
class Texmap;

// Reference frames a shading point can be expressed in.
enum RefFrame { REF_CAMERA = 0, REF_WORLD = 1, REF_OBJECT = 2 };

// What a material's Shade hands back: the colour of the sample (alpha 1 for an opaque surface).
class ShadeOutput {
public:
    AColor c;
    void Reset() { c = AColor(0.0f, 0.0f, 0.0f, 1.0f); }
};

class ShadeContext {
public:
    virtual ~ShadeContext() = default;

    // Whether maps are evaluated for this sample.
    BOOL doMaps = TRUE;

    // Sample fields, filled by the renderer.
    INode* node = nullptr;                  // the node being shaded, null when there is none
    TimeValue time = 0;
    BOOL mtlEditor = FALSE;                 // a material editor's sample slot is being shaded
    Point3 point;                           // the shading point, camera space
    Point3 uvw;                             // texture coordinates of map channel 1
    Point3 normal{0.0f, 0.0f, 1.0f};        // unit surface normal, camera space, facing the eye
    Point3 view{0.0f, 0.0f, -1.0f};         // unit direction from the eye to the point, camera space
    int faceNum = 0;                        // the shaded face of the node's render mesh
    Point3 bary;                            // the point's barycentric coordinates in that face
    Matrix3 cameraToWorld;
    Matrix3 cameraToObject;

    ShadeOutput out;

    // The lights the renderer offers the sample; with none (a material preview) a material lights
    // the sample from the eye.
    int nLights = 0;
    virtual LightDesc* Light(int) { return nullptr; }
    virtual AColor AmbientLight() { return AColor(0.0f, 0.0f, 0.0f, 1.0f); }

    virtual INode* Node() { return node; }
    virtual TimeValue CurTime() { return time; }
    virtual BOOL InMtlEditor() { return mtlEditor; }
    virtual Point3 P() { return point; }
    virtual Point3 Normal() { return normal; }
    virtual void SetNormal(const Point3& n) { normal = n; }
    virtual Point3 V() { return view; }
    virtual int FaceNumber() { return faceNum; }
    virtual Point3 BarycentricCoords() { return bary; }
    // A camera-space point expressed in another frame.
    virtual Point3 PointTo(const Point3& p, RefFrame ito);
    // Texture coordinates of a map channel: the base context holds channel 1 only, the renderer's
    // context answers every channel of the shaded mesh.
    virtual Point3 UVW(int channel = 1);

    // Tags the sample for the renderer's G-buffer.
    void SetGBufferID(int gbid) { gbufferId = gbid; }
    int GBufferID() const { return gbufferId; }

    // The colour cache is asked and filled once a map a sample, on the renderer's inner loop: its
    // few lines are inline, where a call into the host library would cost as much as they do.

    // A colour a map has already worked out for this sample. TRUE when one is held for the map.
    BOOL GetCache(Texmap* map, AColor& c) {
        for (int i = 0; i < cacheCount; ++i) {
            if (cache[i].map != map) continue;
            c = cache[i].color;
            return TRUE;
        }
        return FALSE;
    }
    // Keeps a map's colour for the rest of the sample; the oldest entry gives way when full.
    void PutCache(Texmap* map, const AColor& c) {
        for (int i = 0; i < cacheCount; ++i) {
            if (cache[i].map != map) continue;
            cache[i].color = c;
            return;
        }
        if (cacheCount < CacheSize) {
            cache[cacheCount++] = {map, c};
            return;
        }
        cache[cacheNext] = {map, c};
        cacheNext = (cacheNext + 1) % CacheSize;
    }
    // Starts a new sample: forgets the cached colours and the G-buffer tag, and clears `out`.
    void NewSample() {
        cacheCount = 0;
        cacheNext = 0;
        gbufferId = 0;
        out.Reset();
    }

private:
    struct CacheEntry {
        Texmap* map = nullptr;
        AColor color;
    };
    static constexpr int CacheSize = 8;

    int gbufferId = 0;
    CacheEntry cache[CacheSize];
    int cacheCount = 0;
    int cacheNext = 0;  // the slot the next entry goes to once the cache is full
};
