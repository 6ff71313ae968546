/*
 * Carries out the drop of one map button onto another. The source yields the dragged reference
 * target and the target checks it. A process-wide answerer then chooses whether the target
 * receives that instance, a clone, a swap with its own map, or nothing; with no answerer, the
 * target receives the instance.
 */
#include "map_drop.h"

#include <utility>
#include "reference.h"
#include "tex_dad_mgr.h"

namespace {

MapDropAnswerer& Answerer() {
    static MapDropAnswerer answerer;
    return answerer;
}

}  // namespace

void SetMapDropAnswerer(MapDropAnswerer answerer) { Answerer() = std::move(answerer); }

void DropMapButton(HWND from, DADMgr* source, HWND to, DADMgr* target, POINT at) {
    const POINT origin{0, 0};
    // The type and the instance are both asked for at the source's origin; a type of 0 means there
    // is nothing to drag.
    const SClass_ID type = source->GetDragType(from, origin);
    ReferenceTarget* dropped = type ? source->GetInstance(from, origin, type) : nullptr;
    if (!dropped || !target->OkToDrop(dropped, from, to, at, type)) return;
    const MapDropChoice choice = Answerer() ? Answerer()(dropped) : MapDropChoice::Instance;
    switch (choice) {
    case MapDropChoice::Instance:
        target->Drop(dropped, to, at, type);
        return;
    case MapDropChoice::Copy: {
        RemapDir remap;
        target->Drop(remap.CloneRef(dropped), to, at, type);
        return;
    }
    case MapDropChoice::Swap: {
        // The target's map has no slot for a moment and must live through it.
        ReferenceTarget* old = target->GetInstance(to, at, type);
        if (old) old->SetAFlag(A_LOCK_TARGET);
        target->Drop(dropped, to, at, type);
        // The source receives the target's former map, which is null when the target had none.
        source->Drop(old, from, origin, type);
        if (old) {
            old->ClearAFlag(A_LOCK_TARGET);
            old->MaybeAutoDelete();
        }
        return;
    }
    case MapDropChoice::Cancel:
        return;
    }
}
