// The texture map's references, sub-animatables and sub-texture maps, and the ramp edits that
// keep the host's reference records on the markers' maps in step with the markers.
#include <algorithm>
#include "edgemap/gradient_edge.h"
#include "edgemap/gradient_edge_dlg.h"
#include "plugin/res_string.h"
#include "plugin/resource.h"

namespace {

MSTR resString(int id) {
    const MCHAR* s = LoadResString(id);
    return s ? MSTR(s) : MSTR();
}

}  // namespace

int GradientEdge::NumRefs() { return GE_REF_FIRST_MARKER_MAP + 2 * markerCount(); }

RefTargetHandle GradientEdge::GetReference(int i) {
    switch (i) {
    case GE_REF_UVGEN: return uvGen;
    case GE_REF_PBLOCK: return pblock;
    case GE_REF_OUTPUT: return texOut;
    default: return GetSubTexmap(i - GE_REF_FIRST_MARKER_MAP);
    }
}

void GradientEdge::SetReference(int i, RefTargetHandle target) {
    switch (i) {
    case GE_REF_UVGEN: uvGen = static_cast<UVGen*>(TargetOfSuperClass(target, UVGEN_CLASS_ID)); return;
    case GE_REF_PBLOCK:
        pblock = static_cast<IParamBlock2*>(TargetOfSuperClass(target, PARAMETER_BLOCK2_CLASS_ID));
        return;
    case GE_REF_OUTPUT: texOut = static_cast<TextureOutput*>(TargetOfSuperClass(target, TEXOUTPUT_CLASS_ID)); return;
    default: break;
    }
    const int j = i - GE_REF_FIRST_MARKER_MAP;
    if (j < 0 || j >= 2 * markerCount()) return;
    RampMarker& m = ramp.markers[j / 2];
    (j % 2 == 0 ? m.baseMap : m.transparentMap) = static_cast<Texmap*>(TargetOfSuperClass(target, TEXMAP_CLASS_ID));
}

int GradientEdge::NumSubs() { return 2 * markerCount(); }

Animatable* GradientEdge::SubAnim(int i) {
    switch (i) {
    case 0: return uvGen;
    case 1: return pblock;
    case 2: return texOut;
    default: return GetSubTexmap(i - 3);
    }
}

MSTR GradientEdge::SubAnimName(int i) {
    switch (i) {
    case 0: return resString(IDS_COORDS);
    case 1: return resString(IDS_PARAMS);
    case 2: return resString(IDS_OUTPUT);
    default: return GetSubTexmapTVName(i - 3);
    }
}

int GradientEdge::NumSubTexmaps() { return 2 * markerCount(); }

Texmap* GradientEdge::GetSubTexmap(int i) {
    if (i < 0 || i >= 2 * markerCount()) return nullptr;
    const RampMarker& m = ramp.markers[i / 2];
    return i % 2 == 0 ? m.baseMap : m.transparentMap;
}

void GradientEdge::SetSubTexmap(int i, Texmap* m) {
    if (i < 0 || i >= 2 * markerCount()) return;
    setMarkerMapCount();
    ReplaceReference(i + GE_REF_FIRST_MARKER_MAP, m);
    ivalid.SetEmpty();
    if (currentDialog) currentDialog->UpdateMapButtons();
}

MSTR GradientEdge::GetSubTexmapSlotName(int i) { return i == 0 ? resString(IDS_MARKER_COLOR) : MSTR(); }

// The UVW generator never gets a dialog of its own here, so the output's is the only one to hand.
BOOL GradientEdge::SetDlgThing(ParamDlg* dlg) {
    if (!dlg || dlg != texOutputDlg) return FALSE;
    dlg->SetThing(texOut);
    return TRUE;
}

void GradientEdge::setMarkerMapCount() {
    const int entries = 2 * markerCount();
    if (pblock && pblock->Count(ge_marker_map) != entries) pblock->SetCount(ge_marker_map, entries);
}

std::vector<Texmap*> GradientEdge::markerMaps() const {
    std::vector<Texmap*> maps;
    for (const RampMarker& m : ramp.markers) {
        maps.push_back(m.baseMap);
        maps.push_back(m.transparentMap);
    }
    return maps;
}

void GradientEdge::followMarkerMaps(const std::vector<Texmap*>& before) {
    const std::vector<Texmap*> now = markerMaps();
    // A map that moves from one slot to another must not go while its old slot is emptied first,
    // so every map still kept is locked until all slots are done.
    std::vector<Texmap*> kept;
    for (Texmap* map : now)
        if (map && !map->TestAFlag(A_LOCK_TARGET)) {
            map->SetAFlag(A_LOCK_TARGET);
            kept.push_back(map);
        }
    const std::size_t slots = std::max(before.size(), now.size());
    for (std::size_t k = 0; k < slots; ++k) {
        Texmap* was = k < before.size() ? before[k] : nullptr;
        Texmap* is = k < now.size() ? now[k] : nullptr;
        if (was != is) ReplaceReference(GE_REF_FIRST_MARKER_MAP + static_cast<int>(k), is);
    }
    for (Texmap* map : kept) map->ClearAFlag(A_LOCK_TARGET);
    setMarkerMapCount();
}

void GradientEdge::MarkersChanging() { mapsBeforeEdit = markerMaps(); }

void GradientEdge::MarkersChanged() {
    followMarkerMaps(mapsBeforeEdit);
    mapsBeforeEdit.clear();
}
