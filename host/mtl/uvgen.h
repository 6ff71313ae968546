#pragma once
// UVW generators: how a texture map finds its texture coordinates at a shading sample. The
// host's default generator reads one map channel and tiles and offsets it.
#include "matrix3.h"
#include "mtl_base.h"
#include "point2.h"

class ShadeContext;

// Tiling flags (GetTextureTiling) and what the viewport copies of them (SymFlags).
constexpr int U_WRAP = 1 << 0;
constexpr int V_WRAP = 1 << 1;
constexpr int U_MIRROR = 1 << 2;
constexpr int V_MIRROR = 1 << 3;

// Sources of texture coordinates.
constexpr int UVWSRC_EXPLICIT = 0;

// Slot types a map is given when it goes into a slot.
constexpr int MAPSLOT_TEXTURE = 0;
constexpr int MAPSLOT_ENVIRON = 1;

class UVGen : public MtlBase {
public:
    SClass_ID SuperClassID() override { return UVGEN_CLASS_ID; }

    // The texture coordinates of the sample, tiled and offset.
    virtual Point2 GetUV(ShadeContext& sc) = 0;
    virtual void GetUVTransform(Matrix3& uvtrans) = 0;
    virtual int GetTextureTiling() = 0;
    virtual void InitSlotType(int sType) = 0;
    virtual int GetUVWSource() = 0;
    virtual int GetMapChannel() = 0;
    // The tiling and mirroring flags a viewport image is made with.
    virtual int SymFlags() = 0;
};

// The default generator: map channel 1, tiling 1 and offset 0 in u and v, wrapping.
UVGen* GetNewDefaultUVGen();
