#pragma once
// Texture maps: what a material or another map asks of a map at a shading sample, and what the
// viewport asks of it for a shaded display.
#include <windows.h>
#include "acolor.h"
#include "matrix3.h"
#include "mtl_base.h"
#include "point3.h"
#include "shade_context.h"
#include "tex_handle.h"
#include "uvgen.h"

class Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    virtual AColor EvalColor(ShadeContext& sc) = 0;
    // The mean of the colour's red, green and blue.
    virtual float EvalMono(ShadeContext& sc);
    // How the map tilts the surface normal at the sample, for bump mapping.
    virtual Point3 EvalNormalPerturb(ShadeContext& sc) = 0;

    // Viewport display: whether the map can show itself, the handle of its image at time t,
    // switching the display on or off, and the image itself as a DIB (valid is set to how long
    // the image holds).
    virtual BOOL SupportTexDisplay() { return FALSE; }
    virtual DWORD_PTR GetActiveTexHandle(TimeValue, TexHandleMaker&) { return 0; }
    virtual void ActivateTexDisplay(BOOL) {}
    virtual BITMAPINFO* GetVPDisplayDIB(TimeValue, TexHandleMaker&, Interval&, BOOL /*mono*/ = FALSE,
                                        BOOL /*forceW*/ = 0, BOOL /*forceH*/ = 0) {
        return nullptr;
    }

    // What the map's coordinates come from, for maps with a UVW generator.
    virtual void GetUVTransform(Matrix3& uvtrans) { uvtrans.IdentityMatrix(); }
    virtual int GetTextureTiling() { return U_WRAP | V_WRAP; }
    virtual void InitSlotType(int) {}
    virtual int GetUVWSource() { return UVWSRC_EXPLICIT; }
    virtual int GetMapChannel() { return 1; }
    virtual UVGen* GetTheUVGen() { return nullptr; }
    virtual void SetOutputLevel(TimeValue, float) {}
    virtual BOOL LocalOutputMeaningful() { return FALSE; }
};

// A map built from other maps.
class MultiTex : public Texmap {};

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
    // The base's data and the two colours.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    AColor EvalColor(ShadeContext& sc) override;
    // Each square is flat and a point sample never sees the step between squares: no tilt.
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    void Update(TimeValue, Interval&) override {}
    // Black and white again.
    void Reset() override;
    Interval Validity(TimeValue) override { return FOREVER; }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    ULONG LocalRequirements(int) override { return MTLREQ_UV; }
};

constexpr Class_ID CHECKER_MAP_CLASS_ID(0x3A61C5E2, 0x0B7D4F19);
