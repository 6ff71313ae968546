#pragma once
// The host's own UVW generator, as GetNewDefaultUVGen makes it: u' = u * uTiling + uOffset and the
// same in v, read from one map channel. Saved as one chunk of its values.
#include "uvgen.h"

// The generator's values as they are stored.
struct UVGenValues {
    float uOffset, vOffset, uTiling, vTiling;
    int channel, tiling;
};

class StdUVGen : public UVGen {
public:
    float uOffset = 0.0f, vOffset = 0.0f;
    float uTiling = 1.0f, vTiling = 1.0f;
    int channel = 1;
    int tiling = U_WRAP | V_WRAP;

    UVGenValues Values() const { return {uOffset, vOffset, uTiling, vTiling, channel, tiling}; }
    void SetValues(const UVGenValues& v);

    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override { s = _M("UVW Mapping"); }

    Point2 GetUV(ShadeContext& sc) override;
    void GetUVTransform(Matrix3& uvtrans) override;
    int GetTextureTiling() override { return tiling; }
    void InitSlotType(int) override {}
    int GetUVWSource() override { return UVWSRC_EXPLICIT; }
    int GetMapChannel() override { return channel; }
    int SymFlags() override { return tiling; }

    void Update(TimeValue, Interval&) override {}
    // Back to channel 1, tiling 1, offset 0, wrapping.
    void Reset() override;
    Interval Validity(TimeValue) override { return FOREVER; }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    ULONG LocalRequirements(int) override { return MTLREQ_UV; }
    // The generator's channel, when the arrays reach that far.
    void LocalMappingsRequired(int, BitArray& mapreq, BitArray& bumpreq) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
};

inline constexpr Class_ID STDUVGEN_CLASS_ID(0x0000100, 0);
