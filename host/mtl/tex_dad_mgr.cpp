#include "tex_dad_mgr.h"

#include "mtl_base.h"
#include "param_dlg.h"
#include "texmap.h"

namespace {

// The dialog's object and the slot the button stands for; null and -1 when there is none.
MtlBase* slotOf(ParamDlg* dlg, HWND button, int& slot) {
    MtlBase* mtl = dlg ? AsMtlBase(dlg->GetThing()) : nullptr;
    slot = mtl ? dlg->FindSubTexFromHWND(button) : -1;
    return slot >= 0 && slot < mtl->NumSubTexmaps() ? mtl : nullptr;
}

}  // namespace

SClass_ID TexDADMgr::GetDragType(HWND hwnd, POINT) {
    int slot;
    return slotOf(dlg, hwnd, slot) ? TEXMAP_CLASS_ID : 0;
}

// The dialog's object may not become its own sub-map.
BOOL TexDADMgr::OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT, SClass_ID type, BOOL) {
    int slot;
    MtlBase* mtl = slotOf(dlg, hto, slot);
    return mtl && type == TEXMAP_CLASS_ID && hfrom != hto && dropThis != mtl;
}

ReferenceTarget* TexDADMgr::GetInstance(HWND hwnd, POINT, SClass_ID) {
    int slot;
    MtlBase* mtl = slotOf(dlg, hwnd, slot);
    return mtl ? mtl->GetSubTexmap(slot) : nullptr;
}

void TexDADMgr::Drop(ReferenceTarget* dropThis, HWND hwnd, POINT, SClass_ID) {
    int slot;
    if (MtlBase* mtl = slotOf(dlg, hwnd, slot)) mtl->SetSubTexmap(slot, static_cast<Texmap*>(dropThis));
}
