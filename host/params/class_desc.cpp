/*
 * Implements the parameter-block side of class descriptors. The class keeps its block descriptors
 * in registration order, builds the automatic blocks on an owner, and opens rollouts for blocks
 * flagged for an automatic user interface. openAutoMaps walks descriptors and rollouts once, and
 * BeginEditParams and CreateParamDlgs differ only in the function that creates each map.
 * Command-panel maps stay in maps until EndEditParams destroys them; editor maps go to a master
 * dialog.
 */
#include "class_desc.h"

#include "core_interface.h"
#include "host_strings.h"
#include "windows.h"

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(BlockID id) {
    for (ParamBlockDesc2* d : pbDescs)
        if (d->ID == id) return d;
    return nullptr;
}

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    for (ParamBlockDesc2* d : pbDescs)
        if (d->flags & P_AUTO_CONSTRUCT) owner->ReplaceReference(d->ref_no, CreateParameterBlock2(d, owner));
}

std::vector<IParamMap2*> ClassDesc2::openAutoMaps(ReferenceMaker* obj, const OpenMap& open) {
    std::vector<IParamMap2*> opened;
    for (ParamBlockDesc2* d : pbDescs) {
        if (!(d->flags & P_AUTO_UI)) continue;
        IParamBlock2* block = FindParamBlock(obj, d);
        // A block the object does not hold as a reference gets no rollouts.
        if (!block) continue;
        for (const ParamRollout& r : d->rollouts) {
            // A rollout title comes from the class's module string table.
            const MSTR title = LoadResourceMSTR(HInstance(), static_cast<UINT>(r.titleId));
            // The dialog ID is cut to 16 bits and packed into a pointer as a resource ID.
            const auto* dialog = reinterpret_cast<const MCHAR*>(static_cast<UINT_PTR>(static_cast<WORD>(r.dialogId)));
            // A rollout whose map fails to open is left out without stopping the others.
            if (IParamMap2* map = open(r, block, dialog, title.c_str())) opened.push_back(map);
        }
    }
    return opened;
}

void ClassDesc2::BeginEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG, Animatable*) {
    auto open = [&](const ParamRollout& r, IParamBlock2* block, const MCHAR* dialog, const MCHAR* title) {
        return CreateCPParamMap2(r.map, block, ip, HInstance(), dialog, title, r.rolloutFlags, r.proc);
    };
    for (IParamMap2* map : openAutoMaps(obj, open)) maps.push_back(map);
}

IAutoMParamDlg* ClassDesc2::CreateParamDlgs(HWND hwMtlEdit, IMtlParams* imp, ReferenceTarget* obj) {
    auto open = [&](const ParamRollout& r, IParamBlock2* block, const MCHAR* dialog, const MCHAR* title) {
        return CreateMParamMap2(r.map, block, imp, HInstance(), hwMtlEdit, dialog, title, r.rolloutFlags, r.proc);
    };
    return NewAutoMParamDlg(this, obj, openAutoMaps(obj, open));
}

void ClassDesc2::EndEditParams(IObjParam* ip, ReferenceMaker*, ULONG, Animatable*) {
    // A pick mode started from these rollouts must not outlive them.
    if (ip) ip->ClearPickMode();
    for (IParamMap2* map : maps) DestroyCPParamMap2(map);
    maps.clear();
}
