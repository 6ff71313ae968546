/*
 * Evaluates, copies, saves and loads the checker map. Its colour comes from the sample's channel-1
 * coordinates, and its file form is the base chunk followed by one chunk holding both colours.
 */
#include "texmap.h"

#include <cmath>
#include "finite_values.h"
#include "mtl_chunks.h"

namespace {

constexpr USHORT kColorsChunk = 0x5000;

}  // namespace

float Texmap::EvalMono(ShadeContext& sc) {
    const AColor c = EvalColor(sc);
    return (c.r + c.g + c.b) / 3.0f;
}

Class_ID Checker::ClassID() { return CHECKER_MAP_CLASS_ID; }

ReferenceTarget* Checker::Clone(RemapDir& remap) {
    auto* copy = new Checker(color1, color2);
    copy->MtlBase::operator=(*this);
    BaseClone(this, copy, remap);
    return copy;
}

void Checker::Reset() {
    color1 = AColor(0.0f, 0.0f, 0.0f, 1.0f);
    color2 = AColor(1.0f, 1.0f, 1.0f, 1.0f);
}

IOResult Checker::Save(ISave* isave) {
    IOResult res = SaveMtlBaseChunk(isave, *this);
    const AColor colors[2] = {color1, color2};
    // The colours chunk follows only when the base chunk saved; otherwise the base's own result is
    // answered.
    return res == IO_OK ? WriteArrayChunk(isave, kColorsChunk, colors, 2) : res;
}

IOResult Checker::Load(ILoad* iload) {
    return LoadMtlChunks(iload, *this, [&](USHORT id) {
        if (id != kColorsChunk) return true;
        AColor colors[2];
        // Both colours arrive in one read. A non-finite value among their eight floats fails the
        // load and leaves color1 and color2 untouched.
        if (!ReadValue(iload, colors) || !AllFinite(std::span<const float>(&colors[0].r, 8))) return false;
        color1 = colors[0];
        color2 = colors[1];
        return true;
    });
}

AColor Checker::EvalColor(ShadeContext& sc) {
    const Point3 uvw = sc.UVW(1);
    // Floor rather than truncation keeps negative coordinates on the right square. With u 0.6 and
    // v -0.2, the square indices are 1 and -1; their sum 0 is even, so color1. An odd negative sum
    // leaves remainder -1, which is not 0, so color2.
    const auto squares = static_cast<long long>(std::floor(uvw.x * 2.0f)) +
                         static_cast<long long>(std::floor(uvw.y * 2.0f));
    return squares % 2 == 0 ? color1 : color2;
}

Point3 Checker::EvalNormalPerturb(ShadeContext&) { return Point3(); }
