#pragma once
// The host's dependency graph: makers hold numbered references to targets, targets know their
// dependents and tell them of changes. A target that loses its last dependent deletes itself
// (nodes excepted: the scene owns them).
#include <map>
#include <utility>
#include <vector>
#include "host_types.h"
#include "interval.h"
#include "io_result.h"

class ISave;
class ILoad;
class IParamBlock2;
class IObjParam;
class ReferenceTarget;
class ReferenceMaker;
class RemapDir;
using RefTargetHandle = ReferenceTarget*;
using RefMakerHandle = ReferenceMaker*;
using BlockID = short;

// What a maker answers to a message: REF_SUCCEED passes it on to the maker's own dependents,
// REF_STOP keeps it from them, REF_HALT ends the whole delivery.
enum RefResult { REF_FAIL = 0, REF_SUCCEED = 1, REF_DONTCARE = 2, REF_STOP = 3, REF_HALT = 4 };

constexpr RefMessage REFMSG_CHANGE = 0x0050;
constexpr RefMessage REFMSG_TARGET_DELETED = 0x0002;
constexpr RefMessage REFMSG_SUBANIM_STRUCTURE_CHANGED = 0x0229;
// The part argument is the address of a ULONG; the node that holds the sender writes its handle there.
constexpr RefMessage REFMSG_GET_NODE_HANDLE = 0x0220;

// Asks for the name of a parameter: partID carries a GetParamName record.
constexpr RefMessage REFMSG_GET_PARAM_NAME = 0x00FB;
constexpr RefMessage REFMSG_GET_PARAM_DIM = 0x00FC;

struct GetParamName {
    GetParamName(MSTR& n, int i) : name(n), index(i) {}
    MSTR& name;
    int index;
};

// Animatable flags.
// A locked target outlives the loss of its last dependent until it is unlocked again; an
// owner that moves references between its slots locks what it keeps.
constexpr DWORD A_LOCK_TARGET = 1 << 0;
// The modifier's rollout is open.
constexpr DWORD A_MOD_BEING_EDITED = 0x40;

constexpr RefMessage REFMSG_BEGIN_EDIT = 0x0090;
constexpr RefMessage REFMSG_END_EDIT = 0x00A0;
constexpr RefMessage REFMSG_MOD_DISPLAY_ON = 0x00F2;
constexpr RefMessage REFMSG_MOD_DISPLAY_OFF = 0x00F3;

// Super class filter of NotifyDependents that lets every dependent hear the message.
constexpr SClass_ID NOTIFY_ALL = 0xfffffff0;

constexpr PartID PART_TOPO = 1 << 0;
constexpr PartID PART_GEOM = 1 << 1;
constexpr PartID PART_TEXMAP = 1 << 2;
constexpr PartID PART_MTL = 1 << 3;
constexpr PartID PART_DISPLAY = 1 << 10;
constexpr PartID PART_ALL = 0x800037FF;

class Animatable : public MaxHeapOperators {
public:
    virtual ~Animatable() = default;
    void SetAFlag(DWORD mask) { aflag |= mask; }
    void ClearAFlag(DWORD mask) { aflag &= ~mask; }
    BOOL TestAFlag(DWORD mask) const { return (aflag & mask) != 0; }
    virtual void DeleteThis() { delete this; }
    virtual void GetClassName(MSTR& s) { s.clear(); }
    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual SClass_ID SuperClassID() { return 0; }
    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int) { return nullptr; }
    virtual MSTR SubAnimName(int) { return MSTR(); }
    // The reference that holds sub-animatable subNum, -1 when none does.
    virtual int SubNumToRefNum(int) { return -1; }
    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int) { return nullptr; }
    virtual IParamBlock2* GetParamBlockByID(BlockID) { return nullptr; }
    virtual void BeginEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*prev*/) {}
    virtual void EndEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*next*/) {}

private:
    DWORD aflag = 0;
};

class ReferenceMaker : public Animatable {
public:
    // Drops every reference still held, so no target keeps a dangling dependent.
    ~ReferenceMaker() override;

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int) { return nullptr; }
    // Stores the target in the maker's own member; called by the host, never by the plug-in.
    virtual void SetReference(int, RefTargetHandle) {}
    virtual RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                                       RefMessage message) = 0;
    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }
    virtual bool IsRefTarget() { return false; }

    // Makes reference `which` point at the target, keeping the dependency graph in step.
    RefResult ReplaceReference(int which, RefTargetHandle target);
    RefResult DeleteReference(int which) { return ReplaceReference(which, nullptr); }
    void DeleteAllRefs();

private:
    friend class ReferenceTarget;
    void forgetTarget(ReferenceTarget* target);

    std::map<int, ReferenceTarget*> held;
};

// Called for each dependent; a non-zero answer stops the enumeration.
class DependentEnumProc {
public:
    virtual ~DependentEnumProc() = default;
    virtual int proc(ReferenceMaker* rmaker) = 0;
};

class ReferenceTarget : public ReferenceMaker {
public:
    // Tells every dependent the target is gone, before it goes.
    ~ReferenceTarget() override;

    bool IsRefTarget() override { return true; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    // Dependents of super class sclass (every one for NOTIFY_ALL) hear the message as coming from
    // hTarg, or this target when null; with propagate off it goes no further than them.
    RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE, RefTargetHandle hTarg = nullptr);
    virtual ReferenceTarget* Clone(RemapDir& remap);
    // Copies the state the host keeps in the base classes; the stand-in keeps none beyond references.
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);
    int DoEnumDependents(DependentEnumProc* dep);
    int NumDependents() const { return static_cast<int>(dependents.size()); }
    // Deletes the target once nothing refers to it and it is not locked.
    virtual void MaybeAutoDelete();
    // Called once the maker holds a new reference to the target.
    virtual void RefAdded(RefMakerHandle) {}

private:
    friend class ReferenceMaker;
    std::vector<ReferenceMaker*> dependents;  // one entry per reference held on this target
};

// Maps originals to their clones during one clone operation, so shared targets stay shared.
class RemapDir {
public:
    virtual ~RemapDir() = default;
    virtual RefTargetHandle CloneRef(RefTargetHandle oldTarget);
    virtual RefTargetHandle FindMapping(RefTargetHandle from);
    virtual void AddEntry(RefTargetHandle from, RefTargetHandle to);

private:
    std::map<RefTargetHandle, RefTargetHandle> clones;
};
