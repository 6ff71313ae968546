#pragma once
// Materials: what the renderer asks to colour a sample of a node's surface.
#include "mtl_base.h"
#include "shade_context.h"

class Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }

    // Colours the sample: reads the sample fields of sc (point, normal, view direction, texture
    // coordinates, node) and leaves the colour in sc.out.c. Maps are evaluated only while
    // sc.doMaps is set.
    virtual void Shade(ShadeContext& sc) = 0;
    // The material's own diffuse colour, without its maps.
    virtual AColor GetDiffuse() = 0;
};
