#pragma once
// A derived object: an object reference with modifiers stacked on it. Index 0 is the top of the
// stack, applied last. A node holds one for its object-space modifiers in place of its object,
// and one more for its world-space modifiers over that (INode::CreateWSMDerivedObject).
// Each evaluation runs the whole stack afresh; its result belongs to the derived object until the
// next evaluation.
#include <memory>
#include <vector>
#include "modifier.h"

inline constexpr Class_ID derivObjClassID(0x0002, 0);
inline constexpr Class_ID WSMDerivObjClassID(0x0004, 0);

class IDerivedObject : public Object {
public:
    ~IDerivedObject() override;

    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }
    Class_ID ClassID() override { return wsm ? WSMDerivObjClassID : derivObjClassID; }
    void GetClassName(MSTR& s) override { s = wsm ? _M("WSMDerivedObject") : _M("DerivedObject"); }

    // Puts mod into the stack before index `before` (0: on top), with mc or a new context.
    void AddModifier(Modifier* mod, ModContext* mc = nullptr, int before = 0);
    int NumModifiers() const { return static_cast<int>(mods.size()); }
    Modifier* GetModifier(int index) const { return static_cast<Modifier*>(mods[index]); }
    ModContext* GetModContext(int index) const { return contexts[index].get(); }
    Object* GetObjRef() const { return object; }
    void ReferenceObject(Object* obj) { ReplaceReference(0, obj); }
    // The object at the bottom of every stack below this one.
    Object* FindBaseObject();

    // The object from below, converted for each modifier to its input type and modified, bottom
    // to top. A modifier whose input type the object cannot become is passed over.
    ObjectState Eval(TimeValue t) override;
    Interval ObjectValidity(TimeValue t) override;

    int NumRefs() override { return 1 + NumModifiers(); }
    RefTargetHandle GetReference(int i) override { return i == 0 ? object : mods[i - 1]; }
    void SetReference(int i, RefTargetHandle target) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    // The number of modifiers; they and the object are references, which the host saves.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

protected:
    explicit IDerivedObject(bool wsm) : wsm(wsm) {}

private:
    // The node whose pipeline this is: found through the dependents, up through derived objects.
    INode* findNode();
    void dropResult();

    bool wsm;
    Object* object = nullptr;
    std::vector<ReferenceTarget*> mods;  // modifiers, as the references hold them
    std::vector<std::unique_ptr<ModContext>> contexts;
    Object* result = nullptr;  // the last evaluation's object, when the pipeline made it
};

class DerivedObject : public IDerivedObject {
public:
    DerivedObject() : IDerivedObject(false) {}
};

class WSMDerivedObject : public IDerivedObject {
public:
    WSMDerivedObject() : IDerivedObject(true) {}
};

// A new derived object over obj (which may be null).
IDerivedObject* CreateDerivedObject(Object* obj = nullptr);
// Whether the class is one of the two derived-object classes.
inline bool IsDerivedObjectClass(SClass_ID sclass) { return sclass == GEN_DERIVOB_CLASS_ID; }
