#pragma once
// Class descriptors: how a module tells the host about each class it adds and makes instances.
#include <functional>
#include <vector>
#include "auto_mparam_dlg.h"
#include "param_map2.h"

class IMtlParams;

class ClassDesc {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    // A new instance; loading tells that the host creates it to load a scene into it.
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const MCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const MCHAR* Category() = 0;
    virtual const MCHAR* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
    virtual int NumParamBlockDescs() { return 0; }
    virtual ParamBlockDesc2* GetParamBlockDesc(int) { return nullptr; }
};

class ClassDesc2 : public ClassDesc {
public:
    void AddParamBlockDesc(ParamBlockDesc2* pbd) { pbDescs.push_back(pbd); }
    int NumParamBlockDescs() override { return static_cast<int>(pbDescs.size()); }
    ParamBlockDesc2* GetParamBlockDesc(int i) override { return pbDescs[i]; }
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id);

    // Builds every automatically constructed block of the class and installs it as the
    // owner's reference named by its descriptor.
    void MakeAutoParamBlocks(ReferenceMaker* owner);
    // Opens the rollouts of every block with an automatic user interface, in descriptor order:
    // a parameter map a rollout, titled from the class's string table.
    void BeginEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* prev);
    // Ends any pick mode and closes the rollouts BeginEditParams opened.
    void EndEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* next);
    // The material editor's master dialog of obj: a rollout in the editor for every parameter map
    // of obj's blocks with an automatic user interface, in descriptor order. The editor deletes it
    // with DeleteThis, which closes the rollouts.
    IAutoMParamDlg* CreateParamDlgs(HWND hwMtlEdit, IMtlParams* imp, ReferenceTarget* obj);
    // The command panel's rollouts open now, in the order they were opened.
    const std::vector<IParamMap2*>& OpenMaps() const { return maps; }

private:
    using OpenMap = std::function<IParamMap2*(const ParamRollout&, IParamBlock2*, const MCHAR* dlgTemplate,
                                              const MCHAR* title)>;
    // Opens a map with `open` for every rollout of obj's blocks with an automatic user interface.
    std::vector<IParamMap2*> openAutoMaps(ReferenceMaker* obj, const OpenMap& open);

    std::vector<ParamBlockDesc2*> pbDescs;
    std::vector<IParamMap2*> maps;
};
