/*
 * Implements the default texture output. Filter turns a channel value f into (1 - f) * level when
 * inverted, and into f * level otherwise. CreateParamDlg opens its rollout only when editor
 * parameters are given. Save writes the base chunk and then one chunk holding level and invert;
 * Load rejects a level that is not finite.
 */
#include "texture_output.h"

#include <cmath>
#include "mtl_chunks.h"
#include "texture_output_dlg.h"

namespace {

constexpr USHORT kValuesChunk = 0x5000;

}  // namespace

TextureOutput* GetNewDefaultTextureOutput() { return new StdTexOutput(); }

Class_ID StdTexOutput::ClassID() { return STDTEXOUT_CLASS_ID; }

// Example: f 0.3, inverted, level 2 gives (1 - 0.3) * 2 = 1.4.
float StdTexOutput::Filter(float f) { return (invert ? 1.0f - f : f) * level; }

AColor StdTexOutput::Filter(const AColor& c) { return AColor(Filter(c.r), Filter(c.g), Filter(c.b), c.a); }

ParamDlg* StdTexOutput::CreateParamDlg(HWND, IMtlParams* imp) { return imp ? new StdTexOutputDlg(this, imp) : nullptr; }

void StdTexOutput::Reset() {
    level = 1.0f;
    invert = 0;
}

ReferenceTarget* StdTexOutput::Clone(RemapDir& remap) {
    auto* copy = new StdTexOutput();
    copy->MtlBase::operator=(*this);
    copy->level = level;
    copy->invert = invert;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult StdTexOutput::Save(ISave* isave) {
    IOResult res = SaveMtlBaseChunk(isave, *this);
    if (res != IO_OK) return res;
    isave->BeginChunk(kValuesChunk);
    res = WriteBytes(isave, &level, sizeof level);
    if (res == IO_OK) res = WriteBytes(isave, &invert, sizeof invert);
    isave->EndChunk();
    return res;
}

IOResult StdTexOutput::Load(ILoad* iload) {
    return LoadMtlChunks(iload, *this, [&](USHORT id) {
        // Other chunks pass; the values chunk fails the load when either read fails or the level
        // read is not finite.
        return id != kValuesChunk || (ReadValue(iload, level) && ReadValue(iload, invert) && std::isfinite(level));
    });
}
