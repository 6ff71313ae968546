// The edge-distance texture map's life: construction, update, reset, messages, clone, and what it
// passes on to its UVW generator and texture output.
#include "edgemap/gradient_edge.h"

#include "edgemap/gradient_edge_desc.h"
#include "edgemap/gradient_edge_dlg.h"
#include "no_throw.h"
#include "plugin/res_string.h"
#include "plugin/resource.h"

namespace {

// Degrees to radians in single precision, as the angle has always been turned.
constexpr float kDegToRad = 0.017453292f;

}  // namespace

float ClampRampPosition(float position) {
    if (position > 1.0f) return 1.0f;
    // A comparison with a value that is not a number is false, so a NaN fails this test and
    // becomes 0, as does 0.00005; 1.5 was already caught above and becomes 1.
    if (!(position >= 0.0001f)) return 0.0f;
    return position;
}

// The ramp learns its owner first, so that the marker edits Reset makes report to this map. The
// block is made before Reset, which runs last; uvGen and texOut are still null then, so Reset
// makes the default generator and output rather than resetting them.
GradientEdge::GradientEdge() : cacheGeneration(0) {
    ramp.SetOwner(this);
    ClearEdgeCaches();
    GetGradientEdgeDesc()->MakeAutoParamBlocks(this);
    Reset();
}

// Clearing here also makes every thread forget the caches it remembers for this map, which are
// matched by the map's address.
GradientEdge::~GradientEdge() {
    ClearEdgeCaches();
    DiscardTexHandle();
}

void GradientEdge::GetClassName(MSTR& s) {
    // A missing resource string yields an empty name.
    const MCHAR* name = LoadResString(IDS_BORDER_CLASS_NAME);
    s = name ? name : _M("");
}

Class_ID GradientEdge::ClassID() { return GRADIENT_EDGE_CLASS_ID; }

IParamBlock2* GradientEdge::GetParamBlockByID(BlockID id) {
    return pblock && pblock->ID() == id ? pblock : nullptr;
}

void GradientEdge::Update(TimeValue t, Interval& valid) {
    // Reset to FOREVER, then narrowed by every GetValue below and by each sub-map's Update, so
    // ivalid ends as the intersection of them all.
    ivalid = FOREVER;
    if (pblock) {
        auto flag = [&](ParamID id, bool& member) {
            int v = 0;
            pblock->GetValue(id, t, v, ivalid);
            member = v != 0;
        };
        auto integer = [&](ParamID id, int32_t& member) { pblock->GetValue(id, t, member, ivalid); };
        pblock->GetValue(ge_distance, t, distance, ivalid);
        pblock->GetValue(ge_angle, t, conditions.angle, ivalid);
        flag(ge_selection_only, conditions.selectedOnly);
        flag(ge_smooth, conditions.smooth);
        flag(ge_matid, conditions.matId);
        flag(ge_complanar, conditions.coplanar);
        flag(ge_open_edges, conditions.openEdges);
        integer(ge_smooth_eq, conditions.smoothType);
        integer(ge_matid_eq, conditions.matIdType);
        integer(ge_conditions, conditions.conditions);
        // The block holds degrees; the conditions hold radians, so 90 becomes about 1.5708.
        conditions.angle *= kDegToRad;
        integer(ge_c_mult, cMult);
        flag(ge_matid_range, conditions.matIdRange);
        integer(ge_matid1, conditions.firstRangeId);
        integer(ge_matid2, conditions.secondRangeId);
        // The typed ids count from 1 and the stored ones from 0: a typed 1 becomes 0.
        conditions.firstRangeId -= 1;
        conditions.secondRangeId -= 1;
        // The caches are built from the conditions just read, so any cache built under the old
        // values is dropped.
        ClearEdgeCaches();
    }
    if (uvGen) uvGen->Update(t, ivalid);
    if (texOut) texOut->Update(t, ivalid);
    for (RampMarker& m : ramp.markers) {
        if (m.baseMap) m.baseMap->Update(t, ivalid);
        if (m.transparentMap) m.transparentMap->Update(t, ivalid);
    }
    DiscardTexHandle();
    // The caller's interval is only narrowed, never widened.
    valid &= ivalid;
}

// Re-reads everything at t through Update; the interval passed there is thrown away and the map's
// own ivalid is the answer.
Interval GradientEdge::Validity(TimeValue t) {
    Interval v;
    Update(t, v);
    return ivalid;
}

void GradientEdge::Reset() {
    if (uvGen)
        uvGen->Reset();
    else
        ReplaceReference(GE_REF_UVGEN, GetNewDefaultUVGen());
    if (texOut)
        texOut->Reset();
    else
        ReplaceReference(GE_REF_OUTPUT, GetNewDefaultTextureOutput());
    // Two references per marker, from the highest down, so the marker maps are gone before the
    // ramp is reset to its default markers.
    for (int i = 2 * markerCount() - 1; i >= 0; --i) DeleteReference(GE_REF_FIRST_MARKER_MAP + i);
    ramp.Reset();
    setMarkerMapCount();
    ClearEdgeCaches();
    ivalid.SetEmpty();
}

RefResult GradientEdge::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID, RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
        // Only an edit of the marker-map table brings its length back to two entries per marker;
        // any other change leaves it as it is.
        if (pblock && pblock->LastNotifyParamID() == ge_marker_map) setMarkerMapCount();
        // Any change can alter the ramp's look, so the viewport image is dropped.
        DiscardTexHandle();
        return REF_SUCCEED;
    case REFMSG_GET_PARAM_NAME: {
        // For this message partID carries the request's address, not a part id.
        auto* request = reinterpret_cast<GetParamName*>(partID);
        request->name = GetSubTexmapSlotName(request->index);
        return REF_STOP;
    }
    case REFMSG_GET_PARAM_DIM:
        return REF_STOP;
    default:
        return REF_SUCCEED;
    }
}

ReferenceTarget* GradientEdge::Clone(RemapDir& remap) {
    auto* copy = new GradientEdge();
    // The base's data is copied first; the references and fields follow, and BaseClone runs last,
    // once the copy is complete.
    copy->MtlBase::operator=(*this);
    copy->ReplaceReference(GE_REF_PBLOCK, remap.CloneRef(pblock));
    copy->ReplaceReference(GE_REF_UVGEN, remap.CloneRef(uvGen));
    copy->ReplaceReference(GE_REF_OUTPUT, remap.CloneRef(texOut));
    copy->distance = distance;
    copy->conditions = conditions;
    copy->cMult = cMult;
    // The copy's markers start without maps: its references to them are made below.
    for (int i = 2 * copy->markerCount() - 1; i >= 0; --i) copy->DeleteReference(GE_REF_FIRST_MARKER_MAP + i);
    copy->ramp.markerSize = ramp.markerSize;
    copy->ramp.markers.clear();
    for (const RampMarker& m : ramp.markers) {
        copy->ramp.markers.push_back(m);
        copy->ramp.markers.back().CopyFrom(m);
        copy->ramp.markers.back().baseMap = nullptr;
        copy->ramp.markers.back().transparentMap = nullptr;
    }
    for (int i = 0; i < markerCount(); ++i) {
        // Base maps go to reference 3 + 2i and transparent maps to 4 + 2i, each cloned through
        // remap.
        copy->ReplaceReference(GE_REF_FIRST_MARKER_MAP + 2 * i, remap.CloneRef(ramp.markers[i].baseMap));
        copy->ReplaceReference(GE_REF_FIRST_MARKER_MAP + 2 * i + 1, remap.CloneRef(ramp.markers[i].transparentMap));
    }
    copy->setMarkerMapCount();
    copy->ivalid.SetEmpty();
    copy->ramp.SelectMarker(0);
    copy->ClearEdgeCaches();
    copy->DiscardTexHandle();
    BaseClone(this, copy, remap);
    return copy;
}

// Shared by every map: it holds the output dialog of whichever map last made its dialogs.
ParamDlg* GradientEdge::texOutputDlg = nullptr;

ParamDlg* GradientEdge::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    IAutoMParamDlg* master = GetGradientEdgeDesc()->CreateParamDlgs(hwMtlEdit, imp, this);
    // With no texture output there is no dialog to attach, and the master is returned alone.
    texOutputDlg = texOut ? texOut->CreateParamDlg(hwMtlEdit, imp) : nullptr;
    if (master && texOutputDlg) master->AddDlg(texOutputDlg);
    currentDialog = NewNoThrow<GradientEdgeDlgProc>(this, imp, hwMtlEdit).release();
    GetGradientEdgeBlockDesc()->SetUserDlgProc(ge_params_map, currentDialog);
    materialEditor = hwMtlEdit;
    return master;
}

// Without a generator the map asks for nothing.
ULONG GradientEdge::LocalRequirements(int subMtlNum) { return uvGen ? uvGen->Requirements(subMtlNum) : 0; }

void GradientEdge::LocalMappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) {
    if (uvGen) uvGen->MappingsRequired(subMtlNum, mapreq, bumpreq);
}

// A scene file may leave the generator's slot empty: the map then answers as a map without one.
void GradientEdge::GetUVTransform(Matrix3& uvtrans) {
    uvGen ? uvGen->GetUVTransform(uvtrans) : Texmap::GetUVTransform(uvtrans);
}
int GradientEdge::GetTextureTiling() { return uvGen ? uvGen->GetTextureTiling() : Texmap::GetTextureTiling(); }
void GradientEdge::InitSlotType(int sType) {
    if (uvGen) uvGen->InitSlotType(sType);
}
int GradientEdge::GetUVWSource() { return uvGen ? uvGen->GetUVWSource() : Texmap::GetUVWSource(); }
int GradientEdge::GetMapChannel() { return uvGen ? uvGen->GetMapChannel() : Texmap::GetMapChannel(); }

void GradientEdge::SetOutputLevel(TimeValue t, float v) {
    // Without a texture output the level is dropped.
    if (texOut) texOut->SetOutputLevel(t, v);
}
