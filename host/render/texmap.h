#pragma once
// Texture maps: what a material or another map asks of a map at a shading sample.
#include "acolor.h"
#include "point3.h"
#include "reference.h"
#include "shade_context.h"

class Texmap : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    virtual AColor EvalColor(ShadeContext& sc) = 0;
    // The mean of the colour's red, green and blue.
    virtual float EvalMono(ShadeContext& sc);
    // How the map tilts the surface normal at the sample, for bump mapping.
    virtual Point3 EvalNormalPerturb(ShadeContext& sc) = 0;
};

// The host's own two-colour checker over texture channel 1: two by two squares per unit of u
// and v, color1 where the square indices add up to an even number, color2 elsewhere.
class Checker : public Texmap {
public:
    Checker() = default;
    Checker(const AColor& c1, const AColor& c2) : color1(c1), color2(c2) {}

    AColor color1{0.0f, 0.0f, 0.0f, 1.0f};
    AColor color2{1.0f, 1.0f, 1.0f, 1.0f};

    void GetClassName(MSTR& s) override { s = _M("Checker"); }
    Class_ID ClassID() override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    AColor EvalColor(ShadeContext& sc) override;
    // Each square is flat and a point sample never sees the step between squares: no tilt.
    Point3 EvalNormalPerturb(ShadeContext& sc) override;
};

constexpr Class_ID CHECKER_MAP_CLASS_ID(0x3A61C5E2, 0x0B7D4F19);
