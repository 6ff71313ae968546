#pragma once
// Texture outputs: the last step of a texture map's colour, and the host's default one, which
// scales red, green and blue by an output level (alpha stays) and may invert them first.
#include "acolor.h"
#include "mtl_base.h"

class TextureOutput : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXOUTPUT_CLASS_ID; }

    virtual AColor Filter(const AColor& c) = 0;
    virtual float Filter(float f) = 0;
    virtual float GetOutputLevel(TimeValue t) = 0;
    virtual void SetOutputLevel(TimeValue t, float v) = 0;
    virtual void SetInvert(BOOL onoff) = 0;
    virtual BOOL GetInvert() = 0;
};

// The default output: level 1, not inverted.
TextureOutput* GetNewDefaultTextureOutput();

class StdTexOutput : public TextureOutput {
public:
    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override { s = _M("Output"); }

    // (invert ? 1 - c : c) times the level, per colour channel; alpha passes unchanged.
    AColor Filter(const AColor& c) override;
    float Filter(float f) override;
    float GetOutputLevel(TimeValue) override { return level; }
    void SetOutputLevel(TimeValue, float v) override { level = v; }
    void SetInvert(BOOL onoff) override { invert = onoff ? 1 : 0; }
    BOOL GetInvert() override { return invert; }

    void Update(TimeValue, Interval&) override {}
    void Reset() override;
    Interval Validity(TimeValue) override { return FOREVER; }
    // The output amount and invert rollout, below the rollouts open in the material editor.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    float level = 1.0f;
    int invert = 0;
};

inline constexpr Class_ID STDTEXOUT_CLASS_ID(0x0000101, 0);
