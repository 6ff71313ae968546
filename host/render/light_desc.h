#pragma once
// Lights as a material sees them at a sample: the renderer offers them through the shading
// context (ShadeContext::nLights, Light, AmbientLight), and a material asks each one how much of
// it reaches the surface.
#include "acolor.h"
#include "host_types.h"
#include "point3.h"

class ShadeContext;

class LightDesc {
public:
    virtual ~LightDesc() = default;
    // The light reaching a surface of unit normal n (camera space) at the sample: its colour, the
    // unit direction towards it, the cosine between that direction and n, and the share a diffuse
    // surface takes of it. FALSE, with nothing reaching it, when the surface faces away.
    virtual BOOL Illuminate(ShadeContext& sc, const Point3& n, AColor& color, Point3& dir, float& dotNL,
                            float& diffuseCoef) = 0;
};

// A diffuse surface of colour base and unit normal n under the ambient light and every light the
// context offers; each channel at most the surface's own. Alpha is the surface's.
AColor LitDiffuse(ShadeContext& sc, const AColor& base, const Point3& n);
