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

namespace {

// A rollout title comes from the class's module string table.
MSTR loadTitle(HINSTANCE module, int id) {
    wchar_t buffer[256];
    int n = LoadStringW(module, static_cast<UINT>(id), buffer, 256);
    return ToMSTR(std::wstring(buffer, n > 0 ? n : 0));
}

}  // namespace

void ClassDesc2::BeginEditParams(IObjParam*, ReferenceMaker* obj, ULONG, Animatable*) {
    maps.clear();
    for (ParamBlockDesc2* d : pbDescs) {
        if (!(d->flags & P_AUTO_UI)) continue;
        IParamBlock2* block = nullptr;
        for (int i = 0; i < obj->NumRefs() && !block; ++i) {
            RefTargetHandle r = obj->GetReference(i);
            if (r && r->SuperClassID() == PARAMETER_BLOCK2_CLASS_ID && static_cast<IParamBlock2*>(r)->GetDesc() == d)
                block = static_cast<IParamBlock2*>(r);
        }
        if (!block) continue;
        for (const ParamRollout& r : d->rollouts) maps.push_back(std::make_unique<IParamMap2>(block, r, loadTitle(HInstance(), r.titleId)));
    }
}

void ClassDesc2::EndEditParams(IObjParam* ip, ReferenceMaker*, ULONG, Animatable*) {
    // A pick mode started from these rollouts must not outlive them.
    if (ip) ip->ClearPickMode();
    maps.clear();
}
