#pragma once
// A scene node: a named, transformed place in the scene tree that references one object
// (reference 0) and the material it is rendered with (reference 1).
// Nodes are owned by their parent; the scene's root owns the whole tree.
#include <vector>
#include "matrix3.h"
#include "graphics_window.h"
#include "object.h"

class IDerivedObject;
class Mtl;

class INode : public ReferenceTarget {
public:
    explicit INode(ULONG handle, Object* obj = nullptr);
    ~INode() override;

    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    ULONG GetHandle() const { return handle; }
    const MCHAR* GetName() const { return name.c_str(); }
    void SetName(const MCHAR* s) { name = s; }
    DWORD GetWireColor() const { return wireColor; }
    void SetWireColor(DWORD c) {
        wireColor = c;
        material.Kd = Point3((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f);
    }

    // The viewports show a node without a material in its wire colour.
    Material* Mtls() { return &material; }
    int NumMtls() const { return 1; }

    // The object the node references, below its world-space modifiers if it has any.
    Object* GetObjectRef();
    void SetObjectRef(Object* obj);
    // What the node references itself: the derived object of its world-space modifiers, if any.
    Object* GetObjOrWSMRef() { return object; }
    // The derived object holding the node's world-space modifiers, null until it is made.
    IDerivedObject* GetWSMDerivedObject();
    void CreateWSMDerivedObject();

    // The material; null when the node has none.
    Mtl* GetMtl() const { return mtl; }
    void SetMtl(Mtl* m);

    // Node transform; the object sits in it through the object offset.
    Matrix3 GetNodeTM(TimeValue) const { return nodeTM; }
    void SetNodeTM(TimeValue, const Matrix3& tm) { nodeTM = tm; }
    const Matrix3& GetObjOffsetTM() const { return objectOffset; }
    void SetObjOffsetTM(const Matrix3& tm) { objectOffset = tm; }
    // Object space to world space.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) const;
    // The stand-in's pipeline never moves an object into world space: a world-space modifier gets the
    // node's object transform and hands its result back in object space, so the world state is
    // placed by the object transform after the world-space modifiers as before them.
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) const { return GetObjectTM(t, valid); }
    Matrix3 GetObjTMBeforeWSM(TimeValue t, Interval* valid = nullptr) const { return GetObjectTM(t, valid); }

    int Selected() const { return selected ? 1 : 0; }
    void SetSelected(bool on) { selected = on; }
    int IsHidden() const { return 0; }

    INode* GetParentNode() const { return parent; }
    int IsRootNode() const { return parent == nullptr; }
    int NumberOfChildren() const { return static_cast<int>(children.size()); }
    INode* GetChildNode(int i) const { return children[i]; }
    // Takes ownership of the child.
    void AttachChild(INode* child);
    // Removes and deletes this node and its subtree.
    void Delete();

    // The object at the end of the node's pipeline, evaluated at time t: the object, its
    // object-space modifiers, then its world-space modifiers.
    ObjectState EvalWorldState(TimeValue t, BOOL evalHidden = TRUE);

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int) override;
    void SetReference(int, RefTargetHandle target) override;
    // Answers the handle request of the object it holds (and keeps it from going further); every
    // other message passes on.
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    // The scene owns nodes: losing the last dependent never deletes one.
    void MaybeAutoDelete() override {}

private:
    ULONG handle;
    MSTR name;
    DWORD wireColor = 0x00808080;
    Material material;
    Object* object = nullptr;
    Mtl* mtl = nullptr;
    Matrix3 nodeTM;
    Matrix3 objectOffset;
    bool selected = false;
    INode* parent = nullptr;
    std::vector<INode*> children;
};
