#include "derived_object.h"

#include <algorithm>
#include "chunk_helpers.h"
#include "inode.h"

namespace {

constexpr USHORT kModifierCountChunk = 0x2600;
// More modifiers than anyone stacks: a count beyond it is damage, not a scene.
constexpr int kMaxModifiers = 4096;

// The object of the wanted class made from obj: obj itself when owned already matches, else a
// conversion or a copy the pipeline owns; null when obj cannot become that class.
Object* ownedInputOf(Object* obj, bool owned, TimeValue t, Class_ID type) {
    Object* converted = obj->ClassID() == type ? obj : obj->CanConvertToType(type) ? obj->ConvertToType(t, type) : nullptr;
    if (!converted || converted != obj || owned) return converted;
    RemapDir remap;
    return static_cast<Object*>(obj->Clone(remap));
}

}  // namespace

IDerivedObject::~IDerivedObject() { dropResult(); }

void IDerivedObject::dropResult() {
    if (result) result->DeleteThis();
    result = nullptr;
}

void IDerivedObject::AddModifier(Modifier* mod, ModContext* mc, int before) {
    int n = NumModifiers();
    before = std::clamp(before, 0, n);
    mods.push_back(nullptr);
    contexts.insert(contexts.begin() + before, std::unique_ptr<ModContext>(mc ? mc : new ModContext()));
    // Each modifier above the gap moves up one reference before its old slot is reused, so no
    // modifier is ever left without a reference (which would delete it).
    for (int i = n - 1; i >= before; --i) ReplaceReference(2 + i, mods[i]);
    ReplaceReference(1 + before, mod);
}

Object* IDerivedObject::FindBaseObject() {
    Object* obj = object;
    while (obj && IsDerivedObjectClass(obj->SuperClassID())) obj = static_cast<IDerivedObject*>(obj)->object;
    return obj;
}

void IDerivedObject::SetReference(int i, RefTargetHandle target) {
    if (i == 0)
        object = static_cast<Object*>(target);
    else if (i - 1 < NumModifiers())
        mods[i - 1] = target;
}

INode* IDerivedObject::findNode() {
    struct Finder : DependentEnumProc {
        INode* node = nullptr;
        int proc(ReferenceMaker* maker) override {
            if (maker->SuperClassID() == BASENODE_CLASS_ID) node = static_cast<INode*>(maker);
            else if (IsDerivedObjectClass(maker->SuperClassID())) node = static_cast<IDerivedObject*>(maker)->findNode();
            return node != nullptr;
        }
    } finder;
    DoEnumDependents(&finder);
    return finder.node;
}

ObjectState IDerivedObject::Eval(TimeValue t) {
    dropResult();
    if (!object) return ObjectState();
    Object* from = object->Eval(t).obj;
    if (!from) return ObjectState();
    INode* node = findNode();
    Object* current = from;
    for (int i = NumModifiers() - 1; i >= 0; --i) {
        Modifier* mod = GetModifier(i);
        if (!mod) continue;
        Object* input = ownedInputOf(current, current != from, t, mod->InputType());
        if (!input) continue;
        if (current != from && input != current) current->DeleteThis();
        if (current == from && input != from) {
            // What the pipeline takes over starts with the validity of what it came from.
            for (int c = 0; c < NUM_OBJ_CHANS; ++c) input->SetChannelValidity(c, from->ChannelValidity(t, c) & from->ObjectValidity(t));
        }
        current = input;
        // The changed channels hold only while the modifier's effect and the channels it read hold.
        Interval valid = mod->LocalValidity(t);
        ChannelMask used = mod->ChannelsUsed(), changed = mod->ChannelsChanged();
        for (int c = 0; c < NUM_OBJ_CHANS; ++c)
            if (used & chMask[c]) valid &= current->ChannelValidity(t, c);
        ObjectState os(current);
        mod->ModifyObject(t, *contexts[i], &os, node);
        for (int c = 0; c < NUM_OBJ_CHANS; ++c)
            if (changed & chMask[c]) current->UpdateValidity(c, valid);
    }
    if (current != from) result = current;
    return ObjectState(current);
}

Interval IDerivedObject::ObjectValidity(TimeValue t) { return object ? object->ObjectValidity(t) : FOREVER; }

ReferenceTarget* IDerivedObject::Clone(RemapDir& remap) {
    IDerivedObject* copy = wsm ? static_cast<IDerivedObject*>(new WSMDerivedObject()) : new DerivedObject();
    copy->ReferenceObject(static_cast<Object*>(remap.CloneRef(object)));
    for (int i = NumModifiers() - 1; i >= 0; --i)
        copy->AddModifier(static_cast<Modifier*>(remap.CloneRef(mods[i])), new ModContext(*contexts[i]));
    BaseClone(this, copy, remap);
    return copy;
}

IOResult IDerivedObject::Save(ISave* isave) {
    int count = NumModifiers();
    return WriteArrayChunk(isave, kModifierCountChunk, &count, 1);
}

IOResult IDerivedObject::Load(ILoad* iload) {
    bool ok = ReadChunks(iload, [&](USHORT id) {
        int count = 0;
        if (id != kModifierCountChunk) return true;
        if (iload->CurChunkLength() != sizeof count || !ReadValue(iload, count) || count < 0 || count > kMaxModifiers)
            return false;
        mods.assign(count, nullptr);
        contexts.clear();
        for (int i = 0; i < count; ++i) contexts.push_back(std::make_unique<ModContext>());
        return true;
    });
    return ok ? IO_OK : IO_ERROR;
}

IDerivedObject* CreateDerivedObject(Object* obj) {
    auto* made = new DerivedObject();
    if (obj) made->ReferenceObject(obj);
    return made;
}
