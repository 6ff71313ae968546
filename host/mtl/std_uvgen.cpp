/*
 * Implements the host's default UVW generator. GetUV reads the sample's coordinates from the
 * generator's map channel and applies tiling and then offset, and GetUVTransform builds the
 * matching scale-then-translate matrix. Save writes the base chunk and then one values chunk. Load
 * takes the values only when all four floats are finite.
 */
#include "std_uvgen.h"

#include "mtl_chunks.h"
#include "finite_values.h"
#include "shade_context.h"

#include <span>

namespace {

constexpr USHORT kValuesChunk = 0x5000;

static_assert(sizeof(UVGenValues) == 6 * 4, "stored whole: no padding byte may reach a file");

}  // namespace

UVGen* GetNewDefaultUVGen() { return new StdUVGen(); }

Class_ID StdUVGen::ClassID() { return STDUVGEN_CLASS_ID; }

Point2 StdUVGen::GetUV(ShadeContext& sc) {
    const Point3 uvw = sc.UVW(channel);
    // Example: u 0.25 with uTiling 2 and uOffset 0.1 gives 0.25 * 2 + 0.1 = 0.6.
    return Point2(uvw.x * uTiling + uOffset, uvw.y * vTiling + vOffset);
}

void StdUVGen::GetUVTransform(Matrix3& uvtrans) {
    uvtrans = ScaleMatrix(Point3(uTiling, vTiling, 1.0f)) * TransMatrix(Point3(uOffset, vOffset, 0.0f));
}

// A freshly built generator supplies the defaults, so Reset always matches the member
// initialisers.
void StdUVGen::Reset() { SetValues(StdUVGen().Values()); }

void StdUVGen::LocalMappingsRequired(int, BitArray& mapreq, BitArray&) {
    if (channel >= 0 && channel < mapreq.GetSize()) mapreq.Set(channel);
}

ReferenceTarget* StdUVGen::Clone(RemapDir& remap) {
    auto* copy = new StdUVGen();
    copy->SetValues(Values());
    copy->MtlBase::operator=(*this);
    BaseClone(this, copy, remap);
    return copy;
}

IOResult StdUVGen::Save(ISave* isave) {
    IOResult res = SaveMtlBaseChunk(isave, *this);
    const UVGenValues v = Values();
    return res == IO_OK ? WriteArrayChunk(isave, kValuesChunk, &v, 1) : res;
}

IOResult StdUVGen::Load(ILoad* iload) {
    return LoadMtlChunks(iload, *this, [&](USHORT id) {
        if (id != kValuesChunk) return true;
        UVGenValues v{};
        const float* numbers = &v.uOffset;
        // numbers walks the first four members as one run of floats; the size check above rules
        // out gaps between them.
        if (!ReadValue(iload, v) || !AllFinite(std::span<const float>(numbers, 4))) return false;
        SetValues(v);
        return true;
    });
}

void StdUVGen::SetValues(const UVGenValues& v) {
    uOffset = v.uOffset, vOffset = v.vOffset, uTiling = v.uTiling, vTiling = v.vTiling;
    channel = v.channel, tiling = v.tiling;
}
