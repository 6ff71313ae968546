#pragma once
// The renderer's fixed lighting, the same in every scene: a little ambient light, a headlight at
// the camera shining along every view ray, and a sun shining down from the front left at about 50
// degrees above the horizon. White light; on a surface of normal N (turned towards the camera):
//   light = 0.15 + 0.45 * max(0, N . towards camera) + 0.55 * max(0, N . towards sun), at most 1
#include "light_desc.h"
#include "render_camera.h"

// One light, seen from the camera: either the headlight or a light from far away in a fixed
// direction. Illuminate only reads, so every worker may ask the same light at once.
class RenderLight : public LightDesc {
public:
    // A light from the eye, along each view ray.
    static RenderLight Headlight(float intensity) { return RenderLight(true, Point3(), intensity); }
    // A light from far away; towards is the unit camera-space direction towards it.
    static RenderLight Distant(const Point3& towards, float intensity) { return RenderLight(false, towards, intensity); }

    BOOL Illuminate(ShadeContext& sc, const Point3& n, AColor& color, Point3& dir, float& dotNL,
                    float& diffuseCoef) override;

private:
    RenderLight(bool eye, const Point3& towards, float intensity) : fromEye(eye), towards(towards), intensity(intensity) {}

    bool fromEye;
    Point3 towards;
    float intensity;
};

// The lights of one render, placed for its camera.
class RenderLighting {
public:
    explicit RenderLighting(const RenderCamera& camera);

    static constexpr int Count = 2;
    LightDesc* Light(int i) { return i == 0 ? &headlight : &sun; }
    AColor Ambient() const { return AColor(kAmbient, kAmbient, kAmbient, 1.0f); }
    // The world-space direction towards the sun.
    static Point3 SunDirection();

private:
    static constexpr float kAmbient = 0.15f;
    RenderLight headlight;
    RenderLight sun;
};
