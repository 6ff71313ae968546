// What the texture map answers the renderer (colour, mono value, bump) and the viewport (a small
// image of the ramp).
#include "edgemap/gradient_edge.h"
#include "inode.h"
#include "max_heap_direct.h"

namespace {

// Below this Distance the map colours nothing.
constexpr float kSmallestDistance = 0.00001f;
const AColor black(0.0f, 0.0f, 0.0f, 0.0f);

// The shading point's edge distance in units of Distance, with the nearest edge point; false when
// the sample has nothing to measure: a Distance too small, no node, the material editor's
// sample slot, or no cache with an object for the node.
bool measure(GradientEdge& map, ShadeContext& sc, float& d, Point3& p, Point3& perp) {
    if (map.Distance() < kSmallestDistance) return false;
    INode* node = sc.Node();
    if (!node || sc.InMtlEditor()) return false;
    const EdgeCacheLease cache = map.GetEdgeCache(node->GetHandle(), sc.CurTime());
    if (!cache || !cache->object) return false;
    p = sc.PointTo(sc.P(), REF_OBJECT);
    // Where no segment is found the nearest point stays p itself, so the direction from it is zero.
    perp = p;
    d = NearestEdgeDistance(*cache, p, perp) / map.Distance();
    return true;
}

}  // namespace

AColor GradientEdge::EvalColor(ShadeContext& sc) {
    AColor c;
    if (sc.GetCache(this, c)) return c;
    if (GetGBufID()) sc.SetGBufferID(GetGBufID());
    float d;
    Point3 p, perp;
    if (!measure(*this, sc, d, p, perp)) return black;
    if (d > 1.0f) d = 1.0f;
    if (d < 0.0001f) d = 0.0f;
    AColor res = ramp.EvaluateRamp(d, sc);
    if (texOut) res = texOut->Filter(res);
    sc.PutCache(this, res);
    return res;
}

float GradientEdge::EvalMono(ShadeContext& sc) {
    const AColor c = EvalColor(sc);
    return (c.r + c.g + c.b) / 3.0f;
}

Point3 GradientEdge::EvalNormalPerturb(ShadeContext& sc) {
    if (!sc.doMaps) return Point3();
    if (GetGBufID()) sc.SetGBufferID(GetGBufID());
    float d;
    Point3 p, perp;
    if (!measure(*this, sc, d, p, perp)) return Point3();
    // On the edge itself, as without one, the direction is the zero vector.
    return ramp.EvaluateRampPerturb(d, sc, Normalize(p - perp));
}

void GradientEdge::ActivateTexDisplay(BOOL onoff) {
    if (!onoff) DiscardTexHandle();
}

void GradientEdge::DiscardTexHandle() {
    if (texHandle) {
        texHandle->DeleteThis();
        texHandle = nullptr;
    }
    texHandleValid.SetEmpty();
}

DWORD_PTR GradientEdge::GetActiveTexHandle(TimeValue t, TexHandleMaker& thmaker) {
    if (texHandle) {
        if (texHandleValid.InInterval(t)) return texHandle->GetHandle();
        DiscardTexHandle();
    }
    BITMAPINFO* image = GetVPDisplayDIB(t, thmaker, texHandleValid);
    texHandle = image ? thmaker.CreateHandle(image) : nullptr;
    return texHandle ? texHandle->GetHandle() : 0;
}

BITMAPINFO* GradientEdge::GetVPDisplayDIB(TimeValue t, TexHandleMaker& thmaker, Interval& valid, BOOL,
                                          BOOL forceW, BOOL forceH) {
    Interval v;
    Update(t, v);
    Bitmap* bm = BuildViewportBitmap(thmaker.Size());
    if (!bm) return nullptr;
    BITMAPINFO* image = thmaker.BitmapToDIB(bm, uvGen ? uvGen->SymFlags() : 0, 0, forceW, forceH);
    bm->DeleteThis();
    valid = FOREVER;
    return image;
}

Bitmap* GradientEdge::BuildViewportBitmap(int size) {
    BitmapInfo bi;
    bi.SetName(_M("GradientEdgeTemp"));
    bi.SetWidth(static_cast<WORD>(size));
    bi.SetHeight(static_cast<WORD>(size));
    bi.SetType(BMM_TRUE_64);
    Bitmap* bm = TheManager->Create(&bi);
    if (!bm) return nullptr;
    auto* row = static_cast<BMM_Color_64*>(MAX_calloc(static_cast<std::size_t>(size), sizeof(BMM_Color_64)));
    if (!row) {
        bm->DeleteThis();
        return nullptr;
    }
    const float step = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        float x = 0.0f;
        for (int i = 0; i < size; ++i) {
            const AColor c = ramp.SampleRampColor(x);
            row[i].r = static_cast<WORD>(static_cast<int>(c.r * 65535.0f));
            row[i].g = static_cast<WORD>(static_cast<int>(c.g * 65535.0f));
            row[i].b = static_cast<WORD>(static_cast<int>(c.b * 65535.0f));
            row[i].a = 0xFFFF;
            x += step;
        }
        bm->PutPixels(0, y, size, row);
    }
    MAX_free(row);
    return bm;
}
