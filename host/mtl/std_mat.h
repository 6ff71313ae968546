#pragma once
// The host's standard material: a diffuse colour that a map may replace, and a bump map that
// tilts the normal. Lit along the (bumped) normal by the lights the shading context offers; a
// context without lights lights it from the eye: the colour times ambient + (1 - ambient) times
// the cosine between the normal and the direction back to the eye. References: 0 the
// diffuse map, 1 the bump map.
#include "mtl.h"
#include "texmap.h"

class StdMat : public Mtl {
public:
    static constexpr int DiffuseSlot = 0;
    static constexpr int BumpSlot = 1;
    static constexpr float Ambient = 0.2f;

    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override { s = _M("Standard"); }

    AColor diffuse{0.5f, 0.5f, 0.5f, 1.0f};
    float bumpAmount = 1.0f;  // scales the bump map's perturbation

    void Shade(ShadeContext& sc) override;
    AColor GetDiffuse() override { return diffuse; }

    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* map) override { ReplaceReference(i, map); }
    MSTR GetSubTexmapSlotName(int i) override;

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override { return GetSubTexmap(i); }
    MSTR SubAnimName(int i) override { return GetSubTexmapTVName(i); }

    // Updates the maps.
    void Update(TimeValue t, Interval& valid) override;
    // Grey, bump amount 1, no maps.
    void Reset() override;
    Interval Validity(TimeValue t) override;
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    // What the maps require.
    ULONG Requirements(int subMtlNum) override;
    void MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    Texmap* maps[2] = {nullptr, nullptr};
};

inline constexpr Class_ID STDMAT_CLASS_ID(0x00000002, 0);
