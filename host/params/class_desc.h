#pragma once
// Class descriptors: how a module tells the host about each class it adds and makes instances.
#include <memory>
#include <vector>
#include "param_block2.h"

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

// The parameter map of one rollout opened from a block's automatic user interface.
class IParamMap2 {
public:
    IParamMap2(IParamBlock2* block, const ParamRollout& rollout, MSTR title)
        : block(block), rollout(rollout), title(std::move(title)) {}
    IParamBlock2* GetParamBlock() const { return block; }
    MapID GetMapID() const { return rollout.map; }
    int GetDialogId() const { return rollout.dialogId; }
    ParamMap2UserDlgProc* GetUserDlgProc() const { return rollout.proc; }
    const MSTR& GetTitle() const { return title; }

private:
    IParamBlock2* block;
    ParamRollout rollout;
    MSTR title;
};

// The dialog procedure a rollout adds to the automatic controls.
class ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;
    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual void DeleteThis() = 0;
    // The host hands the procedure the object whose rollout it serves; a procedure that keeps
    // none ignores it.
    virtual void SetThing(ReferenceTarget*) {}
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
    // Opens the rollouts of every block with an automatic user interface, in descriptor order.
    void BeginEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* prev);
    // Closes the rollouts BeginEditParams opened.
    void EndEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* next);
    // The rollouts open now, in the order they were opened.
    const std::vector<std::unique_ptr<IParamMap2>>& OpenMaps() const { return maps; }

private:
    std::vector<ParamBlockDesc2*> pbDescs;
    std::vector<std::unique_ptr<IParamMap2>> maps;
};
