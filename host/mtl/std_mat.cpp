/*
 * The standard material holds a diffuse colour, a bump amount and two map slots that double as its
 * references. Shade bumps the normal, takes the colour from the diffuse map or colour, and lights
 * it by the scene's lights or, with none, by how squarely the surface faces the viewer. Save
 * writes the base chunks and then the values chunk.
 */
#include "std_mat.h"

#include <algorithm>
#include <cmath>
#include "finite_values.h"
#include "light_desc.h"
#include "mtl_chunks.h"

namespace {

constexpr USHORT kValuesChunk = 0x5000;

}  // namespace

Class_ID StdMat::ClassID() { return STDMAT_CLASS_ID; }

void StdMat::Shade(ShadeContext& sc) {
    Texmap* diffuseMap = sc.doMaps ? maps[DiffuseSlot] : nullptr;
    Texmap* bumpMap = sc.doMaps ? maps[BumpSlot] : nullptr;
    Point3 n = sc.Normal();
    if (bumpMap) {
        // The perturbation is scaled by bumpAmount; at 0 the normal keeps its direction.
        const Point3 bumped = n + bumpAmount * bumpMap->EvalNormalPerturb(sc);
        // A perturbation that cancels the normal leaves nothing to light by: keep the normal.
        if (bumped.LengthSquared() > 0.0f) n = Normalize(bumped);
    }
    const AColor base = diffuseMap ? diffuseMap->EvalColor(sc) : diffuse;
    if (sc.nLights > 0) {
        sc.out.c = LitDiffuse(sc, AColor(base.r, base.g, base.b, 1.0f), n);
        return;
    }
    // With no lights, the negated dot product is positive where the normal points against the view
    // direction; at facing 0.5, light lies halfway between Ambient and 1.
    const float facing = std::max(0.0f, -DotProd(n, sc.V()));
    const float light = Ambient + (1.0f - Ambient) * facing;
    sc.out.c = AColor(base.r * light, base.g * light, base.b * light, 1.0f);
}

Texmap* StdMat::GetSubTexmap(int i) { return i == DiffuseSlot || i == BumpSlot ? maps[i] : nullptr; }

MSTR StdMat::GetSubTexmapSlotName(int i) {
    if (i == DiffuseSlot) return _M("Diffuse Color");
    if (i == BumpSlot) return _M("Bump");
    return MSTR();
}

RefTargetHandle StdMat::GetReference(int i) { return GetSubTexmap(i); }

void StdMat::SetReference(int i, RefTargetHandle target) {
    // A target that is not a texture map leaves the slot null; other indices are ignored.
    if (i == DiffuseSlot || i == BumpSlot) maps[i] = static_cast<Texmap*>(TargetOfSuperClass(target, TEXMAP_CLASS_ID));
}

void StdMat::Update(TimeValue t, Interval& valid) {
    for (Texmap* map : maps)
        if (map) map->Update(t, valid);
}

void StdMat::Reset() {
    diffuse = AColor(0.5f, 0.5f, 0.5f, 1.0f);
    bumpAmount = 1.0f;
    DeleteReference(DiffuseSlot);
    DeleteReference(BumpSlot);
}

// Update narrows the interval by each map's validity, so with no maps the result stays FOREVER.
Interval StdMat::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return valid;
}

ULONG StdMat::Requirements(int subMtlNum) {
    ULONG req = 0;
    for (Texmap* map : maps)
        if (map) req |= map->Requirements(subMtlNum);
    return req;
}

void StdMat::MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) {
    if (maps[DiffuseSlot]) maps[DiffuseSlot]->MappingsRequired(subMtlNum, mapreq, bumpreq);
    // The bump map's needs go into bumpreq for both arguments, so its map channels count as bump
    // channels.
    if (maps[BumpSlot]) maps[BumpSlot]->MappingsRequired(subMtlNum, bumpreq, bumpreq);
}

ReferenceTarget* StdMat::Clone(RemapDir& remap) {
    auto* copy = new StdMat();
    copy->MtlBase::operator=(*this);
    copy->diffuse = diffuse;
    copy->bumpAmount = bumpAmount;
    for (int i = 0; i < 2; ++i) copy->ReplaceReference(i, remap.CloneRef(maps[i]));
    BaseClone(this, copy, remap);
    return copy;
}

IOResult StdMat::Save(ISave* isave) {
    IOResult res = SaveMtlBaseChunk(isave, *this);
    const float values[5] = {diffuse.r, diffuse.g, diffuse.b, diffuse.a, bumpAmount};
    return res == IO_OK ? WriteArrayChunk(isave, kValuesChunk, values, 5) : res;
}

IOResult StdMat::Load(ILoad* iload) {
    return LoadMtlChunks(iload, *this, [&](USHORT id) {
        if (id != kValuesChunk) return true;
        float values[5];
        // The five values come in the order Save writes them; a failed read or any non-finite
        // value returns false and leaves the material unchanged.
        if (!ReadValue(iload, values) || !AllFinite(values)) return false;
        diffuse = AColor(values[0], values[1], values[2], values[3]);
        bumpAmount = values[4];
        return true;
    });
}
