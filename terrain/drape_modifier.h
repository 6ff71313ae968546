#pragma once
// The drape modifier: a world-space modifier that moves every vertex of a mesh along the picked
// terrain's up axis onto its surface. Its whole state is its parameter block; the terrain is only
// read, at each evaluation, so a regenerated or moved terrain shows at the next one.
#include "modifier.h"
#include "param_block2.h"

class Orvalis : public WSModifier {
public:
    Orvalis();

    void DeleteThis() override { delete this; }
    void GetClassName(MSTR& s) override { s = _M("Vendaro"); }
    SClass_ID SuperClassID() override { return WSM_CLASS_ID; }
    Class_ID ClassID() override;

    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock : nullptr; }
    MSTR SubAnimName(int) override { return _M("Params"); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock : nullptr; }
    void SetReference(int i, RefTargetHandle target) override;
    // Another node picked needs nothing of the modifier: the next evaluation reads it.
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override;

    const MCHAR* GetObjectName() override { return _M("Vendaro"); }
    BOOL DependOnTopology(ModContext&) override { return FALSE; }
    // Valid at t only; never while the rollout is open, so every change shows at once.
    Interval LocalValidity(TimeValue t) override;
    ChannelMask ChannelsUsed() override { return ALL_CHANNELS; }
    ChannelMask ChannelsChanged() override { return ALL_CHANNELS; }
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;
    Class_ID InputType() override;
    // No gizmo: the draped mesh is all there is to see.
    using Modifier::Display;
    int Display(TimeValue, INode*, ViewExp*, int, ModContext*) override { return 0; }

private:
    IParamBlock2* pblock = nullptr;
};
