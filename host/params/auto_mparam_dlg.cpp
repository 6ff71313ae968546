#include "auto_mparam_dlg.h"

#include <algorithm>
#include "class_desc.h"
#include "mtl_base.h"

namespace {

class AutoMParamDlg : public IAutoMParamDlg {
public:
    AutoMParamDlg(ClassDesc2* cd, ReferenceTarget* obj, std::vector<IParamMap2*> maps)
        : cd(cd), thing(obj), maps(std::move(maps)) {}

    Class_ID ClassID() override { return cd->ClassID(); }

    // The maps move to the new object's blocks and their procedures hear of it; an added dialog
    // is handed its part of the object by the object itself when it knows the dialog, else it
    // gets the object.
    void SetThing(ReferenceTarget* m) override {
        thing = m;
        for (IParamMap2* map : maps) {
            if (IParamBlock2* block = FindParamBlock(m, map->GetParamBlock()->GetDesc())) map->SetParamBlock(block);
            if (ParamMap2UserDlgProc* proc = map->GetUserDlgProc()) proc->SetThing(m);
        }
        MtlBase* mtl = AsMtlBase(m);
        for (ParamDlg* dlg : dlgs)
            if (!mtl || !mtl->SetDlgThing(dlg)) dlg->SetThing(m);
    }
    ReferenceTarget* GetThing() override { return thing; }

    void SetTime(TimeValue t) override {
        InvalidateUI();
        for (ParamDlg* dlg : dlgs) dlg->SetTime(t);
    }
    void ReloadDialog() override {
        InvalidateUI();
        for (ParamDlg* dlg : dlgs) dlg->ReloadDialog();
    }
    void ActivateDlg(BOOL onOff) override {
        for (ParamDlg* dlg : dlgs) dlg->ActivateDlg(onOff);
    }
    // The maps close their rollouts (those the editor has not destroyed yet) and delete their
    // procedures; then the added dialogs go.
    void DeleteThis() override {
        for (IParamMap2* map : maps) DestroyMParamMap2(map);
        for (ParamDlg* dlg : dlgs) dlg->DeleteThis();
        delete this;
    }
    int FindSubTexFromHWND(HWND hwnd) override {
        for (ParamDlg* dlg : dlgs)
            if (int i = dlg->FindSubTexFromHWND(hwnd); i >= 0) return i;
        return -1;
    }
    int FindSubMtlFromHWND(HWND hwnd) override {
        for (ParamDlg* dlg : dlgs)
            if (int i = dlg->FindSubMtlFromHWND(hwnd); i >= 0) return i;
        return -1;
    }

    int NumDlgs() override { return static_cast<int>(dlgs.size()); }
    void AddDlg(ParamDlg* dlg) override {
        if (dlg) dlgs.push_back(dlg);
    }
    ParamDlg* GetDlg(int i) override { return i >= 0 && i < NumDlgs() ? dlgs[i] : nullptr; }
    IParamMap2* GetMap(MapID id) override {
        auto it = std::find_if(maps.begin(), maps.end(), [id](IParamMap2* m) { return m->GetMapID() == id; });
        return it == maps.end() ? nullptr : *it;
    }
    void InvalidateUI() override {
        for (IParamMap2* map : maps) map->Invalidate();
    }

private:
    ~AutoMParamDlg() override = default;

    ClassDesc2* cd;
    ReferenceTarget* thing;
    std::vector<IParamMap2*> maps;
    std::vector<ParamDlg*> dlgs;
};

}  // namespace

IAutoMParamDlg* NewAutoMParamDlg(ClassDesc2* cd, ReferenceTarget* obj, std::vector<IParamMap2*> maps) {
    return new AutoMParamDlg(cd, obj, std::move(maps));
}
