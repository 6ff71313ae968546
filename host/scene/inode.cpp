#include "inode.h"

#include <algorithm>
#include "derived_object.h"
#include "mtl.h"

INode::INode(ULONG h, Object* obj) : handle(h) {
    if (obj) SetObjectRef(obj);
}

INode::~INode() {
    // The whole subtree is gathered first and each node emptied of its children before it goes,
    // so no destructor recurses: a chain of nodes may be of any depth.
    std::vector<INode*> doomed = std::move(children);
    children.clear();
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        INode* node = doomed[i];
        node->parent = nullptr;
        doomed.insert(doomed.end(), node->children.begin(), node->children.end());
        node->children.clear();
    }
    // Children before their parents, as a recursive release would go.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) delete *it;
    DeleteAllRefs();
}

IDerivedObject* INode::GetWSMDerivedObject() {
    if (!object || !IsDerivedObjectClass(object->SuperClassID()) || object->ClassID() != WSMDerivObjClassID)
        return nullptr;
    return static_cast<IDerivedObject*>(object);
}

Object* INode::GetObjectRef() {
    IDerivedObject* wsm = GetWSMDerivedObject();
    return wsm ? wsm->GetObjRef() : object;
}

void INode::SetObjectRef(Object* obj) {
    if (IDerivedObject* wsm = GetWSMDerivedObject())
        wsm->ReferenceObject(obj);
    else
        ReplaceReference(0, obj);
}

void INode::CreateWSMDerivedObject() {
    if (GetWSMDerivedObject()) return;
    auto* wsm = new WSMDerivedObject();
    wsm->ReferenceObject(object);
    ReplaceReference(0, wsm);
}

Matrix3 INode::GetObjectTM(TimeValue, Interval*) const { return objectOffset * nodeTM; }

void INode::AttachChild(INode* child) {
    if (child->parent) {
        auto& siblings = child->parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    }
    child->parent = this;
    children.push_back(child);
}

void INode::Delete() {
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent = nullptr;
    }
    delete this;
}

ObjectState INode::EvalWorldState(TimeValue t, BOOL) {
    if (!object) return ObjectState();
    return object->Eval(t);
}

void INode::SetMtl(Mtl* m) { ReplaceReference(1, m); }

RefTargetHandle INode::GetReference(int i) {
    if (i == 1) return mtl;
    return object;
}

void INode::SetReference(int i, RefTargetHandle target) {
    // A node keeps only what it can show and render with; anything else leaves the slot empty.
    if (i == 1)
        mtl = static_cast<Mtl*>(TargetOfSuperClass(target, MATERIAL_CLASS_ID));
    else
        object = target && IsObjectClass(target->SuperClassID()) ? static_cast<Object*>(target) : nullptr;
}

RefResult INode::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID, RefMessage message) {
    if (message != REFMSG_GET_NODE_HANDLE) return REF_SUCCEED;
    *reinterpret_cast<ULONG*>(partID) = handle;
    return REF_STOP;
}
