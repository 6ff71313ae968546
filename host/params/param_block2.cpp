/*
 * Implements parameter block descriptors and the blocks built from them. A block holds one Slot
 * per ParamDef, in definition order: floats, ints (bools too), or for reference types a run of
 * entries in refs starting at firstRef. When the owner keeps the references, the owner's
 * references from ownerRef on are used instead. Every typed get and set passes through slot, which
 * checks the ID, type and entry index, and each successful set ends in changed. Save and Load use
 * one chunk per numeric parameter, with a length chunk ahead of each variable-size table.
 */
#include "param_block2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "chunk_helpers.h"
#include "finite_values.h"
#include "class_desc.h"
#include "inode.h"
#include "param_map2.h"

// Registering with the class descriptor at construction puts the block descriptors in the order
// they are built, which is the order their rollouts open in.
ParamBlockDesc2::ParamBlockDesc2(BlockID id, const MCHAR* internalName, int localNameId, ClassDesc2* classDesc,
                                 int blockFlags, int refNo, std::vector<ParamRollout> maps,
                                 std::vector<ParamDef> params)
    : ID(id),
      int_name(internalName),
      local_name(localNameId),
      cd(classDesc),
      flags(blockFlags),
      ref_no(refNo),
      rollouts(std::move(maps)),
      paramdefs(std::move(params)) {
    if (cd) cd->AddParamBlockDesc(this);
}

// Linear search over the definitions; an unknown ID gives -1, which the callers here check.
int ParamBlockDesc2::IDtoIndex(ParamID id) const {
    for (int i = 0; i < Count(); ++i)
        if (paramdefs[i].id == id) return i;
    return -1;
}

const ParamDef* ParamBlockDesc2::GetParamDefByID(ParamID id) const {
    int i = IDtoIndex(id);
    return i < 0 ? nullptr : &paramdefs[i];
}

const ParamDef* ParamBlockDesc2::GetParamDefByName(const MCHAR* name) const {
    for (const ParamDef& d : paramdefs)
        if (d.internalName && MSTR(d.internalName) == name) return &d;
    return nullptr;
}

IParamBlock2::IParamBlock2(ParamBlockDesc2* d, ReferenceMaker* o) : desc(d), owner(o) {
    // Tables start at the descriptor's table size and plain parameters at one entry; numeric
    // entries take the definition's default, truncated for ints and bools.
    slots.resize(desc->paramdefs.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ParamDef& def = desc->paramdefs[i];
        int n = IsTabType(def.type) ? def.tableSize : 1;
        Slot& s = slots[i];
        s.count = n;
        switch (BaseType(def.type)) {
            case TYPE_FLOAT: s.floats.assign(n, def.def); break;
            case TYPE_INT:
            case TYPE_BOOL: s.ints.assign(n, static_cast<int>(def.def)); break;
            default:
                // Only references the block keeps itself take room in refs, packed in definition
                // order. Example: a node table of 3 and then a map parameter give firstRef 0 and
                // 3, and refs grows to 4.
                if (IsRefType(def.type) && !(def.flags & P_OWNERS_REF)) {
                    s.firstRef = static_cast<int>(refs.size());
                    refs.resize(refs.size() + n, nullptr);
                }
                break;
        }
    }
}

IParamBlock2::~IParamBlock2() { DeleteAllRefs(); }

IParamBlock2::Slot* IParamBlock2::slot(ParamID id, int& tabIndex, ParamType2 base, const ParamDef** def) {
    int index = desc->IDtoIndex(id);
    if (index < 0) return nullptr;
    const ParamDef& d = desc->paramdefs[index];
    // Ints and bools share storage, so an int request fits a bool parameter. A REFTARG request
    // fits any reference type, while a node request needs a node parameter.
    bool sameType = BaseType(d.type) == base || (base == TYPE_INT && BaseType(d.type) == TYPE_BOOL) ||
                    (base == TYPE_REFTARG && IsRefType(d.type));
    if (!sameType) return nullptr;
    // A plain parameter ignores the entry index, as the host does.
    if (!IsTabType(d.type)) tabIndex = 0;
    // The index is checked against the current count, so a table shortened by SetCount refuses
    // entries past its new length.
    if (tabIndex < 0 || tabIndex >= Count(id)) return nullptr;
    if (def) *def = &d;
    return &slots[index];
}

int IParamBlock2::Count(ParamID id) const {
    int index = desc->IDtoIndex(id);
    return index < 0 ? 0 : slots[index].count;
}

bool IParamBlock2::resize(std::size_t index, int n) {
    const ParamDef& def = desc->paramdefs[index];
    Slot& s = slots[index];
    // Only variable-size tables change length, and a negative length is refused. Example: a float
    // table of 2 resized to 4 keeps its two values and appends two copies of the default.
    if (!IsTabType(def.type) || !(def.flags & P_VARIABLE_SIZE) || n < 0) return false;
    switch (BaseType(def.type)) {
        case TYPE_FLOAT: s.floats.resize(n, def.def); break;
        case TYPE_INT:
        case TYPE_BOOL: s.ints.resize(n, static_cast<int>(def.def)); break;
        default:
            // References kept by the block itself would renumber every later one.
            if (!(def.flags & P_OWNERS_REF)) return false;
            break;
    }
    s.count = n;
    return true;
}

BOOL IParamBlock2::SetCount(ParamID id, int n) {
    int index = desc->IDtoIndex(id);
    if (index < 0 || !resize(index, n)) return FALSE;
    changed(id);
    return TRUE;
}

ParamType2 IParamBlock2::GetReferenceType(int refIndex) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int first = slots[i].firstRef;
        // Maps a block reference index back to the parameter whose run holds it; an index in no
        // run gives TYPE_FLOAT.
        if (first >= 0 && refIndex >= first && refIndex < first + Count(desc->paramdefs[i].id)) return desc->paramdefs[i].type;
    }
    return TYPE_FLOAT;
}

ParamType2 IParamBlock2::GetParameterType(ParamID id) const {
    const ParamDef* d = desc->GetParamDefByID(id);
    return d ? d->type : TYPE_FLOAT;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue, float& v, Interval& ivalid, int tabIndex) {
    Slot* s = slot(id, tabIndex, TYPE_FLOAT);
    if (!s) return FALSE;
    v = s->floats[tabIndex];
    // Values are not animated, so intersecting with FOREVER leaves the caller's validity as it
    // was.
    ivalid &= FOREVER;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue, int& v, Interval& ivalid, int tabIndex) {
    Slot* s = slot(id, tabIndex, TYPE_INT);
    if (!s) return FALSE;
    v = s->ints[tabIndex];
    ivalid &= FOREVER;
    return TRUE;
}

RefTargetHandle IParamBlock2::getRef(ParamID id, int tabIndex, ParamType2 base) {
    const ParamDef* def = nullptr;
    Slot* s = slot(id, tabIndex, base, &def);
    if (!s) return nullptr;
    // For owner-kept references, entry i is the owner's reference ownerRef + i; without an owner
    // the value reads as null.
    if (def->flags & P_OWNERS_REF) return owner ? owner->GetReference(def->ownerRef + tabIndex) : nullptr;
    return refs[s->firstRef + tabIndex];
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue, INode*& v, Interval& ivalid, int tabIndex) {
    // slot is checked first, so a wrong ID, type or index yields FALSE rather than a null node.
    if (!slot(id, tabIndex, TYPE_INODE)) return FALSE;
    v = static_cast<INode*>(getRef(id, tabIndex, TYPE_INODE));
    ivalid &= FOREVER;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue, ReferenceTarget*& v, Interval& ivalid, int tabIndex) {
    if (!slot(id, tabIndex, TYPE_REFTARG)) return FALSE;
    v = getRef(id, tabIndex, TYPE_REFTARG);
    ivalid &= FOREVER;
    return TRUE;
}

void ParamBlockDesc2::InvalidateUI(ParamID id) {
    for (IParamMap2* map : maps) {
        // A negative ID refreshes every control of each map.
        if (id < 0) map->Invalidate();
        else map->Invalidate(id);
    }
}

void ParamBlockDesc2::SetUserDlgProc(MapID map_id, ParamMap2UserDlgProc* proc) {
    // Searching from the back picks the last map in the list with this map ID.
    auto last = std::find_if(maps.rbegin(), maps.rend(), [map_id](IParamMap2* m) { return m->GetMapID() == map_id; });
    if (last != maps.rend()) (*last)->SetUserDlgProc(proc);
}

void IParamBlock2::changed(ParamID id) {
    lastNotify = id;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // Only maps that show this block are refreshed; maps of other blocks with the same descriptor
    // keep their display.
    for (IParamMap2* map : desc->maps)
        if (map->GetParamBlock() == this) map->Invalidate(id);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue, float v, int tabIndex) {
    Slot* s = slot(id, tabIndex, TYPE_FLOAT);
    if (!s) {
        // An integer parameter set from a float takes its integer part, as a script would.
        if (!slot(id, tabIndex, TYPE_INT)) return FALSE;
        // Example: 2.7 set on an int parameter stores 2, and the int overload does the notifying.
        return SetValue(id, 0, static_cast<int>(v), tabIndex);
    }
    s->floats[tabIndex] = v;
    changed(id);
    return TRUE;
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue, int v, int tabIndex) {
    Slot* s = slot(id, tabIndex, TYPE_INT);
    if (!s) {
        // An int set on a float parameter is stored as that float through the float overload.
        if (!slot(id, tabIndex, TYPE_FLOAT)) return FALSE;
        return SetValue(id, 0, static_cast<float>(v), tabIndex);
    }
    s->ints[tabIndex] = v;
    changed(id);
    return TRUE;
}

BOOL IParamBlock2::setRef(ParamID id, ReferenceTarget* v, int tabIndex, ParamType2 base) {
    const ParamDef* def = nullptr;
    Slot* s = slot(id, tabIndex, base, &def);
    if (!s) return FALSE;
    if (def->flags & P_OWNERS_REF) {
        // Without an owner there is nowhere to put an owner-kept reference, so the set fails and
        // nothing is notified.
        if (!owner) return FALSE;
        owner->ReplaceReference(def->ownerRef + tabIndex, v);
    } else {
        ReplaceReference(s->firstRef + tabIndex, v);
    }
    changed(id);
    return TRUE;
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue, INode* v, int tabIndex) { return setRef(id, v, tabIndex, TYPE_INODE); }

BOOL IParamBlock2::SetValue(ParamID id, TimeValue, ReferenceTarget* v, int tabIndex) {
    return setRef(id, v, tabIndex, TYPE_REFTARG);
}

float IParamBlock2::GetFloat(ParamID id, TimeValue t, int tabIndex) {
    // A failed lookup leaves this zero in place, so an unknown ID reads the same as a stored 0.
    float v = 0.0f;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tabIndex);
    return v;
}

int IParamBlock2::GetInt(ParamID id, TimeValue t, int tabIndex) {
    int v = 0;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tabIndex);
    return v;
}

INode* IParamBlock2::GetINode(ParamID id, TimeValue t, int tabIndex) {
    INode* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tabIndex);
    return v;
}

ReferenceTarget* IParamBlock2::GetReferenceTarget(ParamID id, TimeValue t, int tabIndex) {
    ReferenceTarget* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tabIndex);
    return v;
}

RefResult IParamBlock2::NotifyRefChanged(const Interval& changeInt, RefTargetHandle, PartID& partID, RefMessage message) {
    // A referenced node that goes away changes the block's value; its other messages pass on as
    // they come.
    if (message == REFMSG_TARGET_DELETED) NotifyDependents(changeInt, partID, REFMSG_CHANGE);
    return REF_SUCCEED;
}

ReferenceTarget* IParamBlock2::Clone(RemapDir& remap) {
    auto* copy = new IParamBlock2(desc, nullptr);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The copy was built from the same descriptor, so its slots and firstRef values line up
        // with these and only the numeric storage and counts need copying.
        copy->slots[i].floats = slots[i].floats;
        copy->slots[i].ints = slots[i].ints;
        copy->slots[i].count = slots[i].count;
    }
    // Nodes are shared, not cloned: a cloned object lists the same scene nodes.
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!refs[i]) continue;
        bool isNode = refs[i]->SuperClassID() == BASENODE_CLASS_ID;
        // Other targets are cloned through remap; null entries are skipped and stay null in the
        // copy.
        copy->ReplaceReference(static_cast<int>(i), isNode ? refs[i] : remap.CloneRef(refs[i]));
    }
    BaseClone(this, copy, remap);
    return copy;
}

namespace {

// One chunk per numeric parameter: its ID, two bytes kept zero, its entry count, then the raw
// values. Each field is written on its own, so no padding byte of a record ever reaches the file.
constexpr USHORT kParamChunkBase = 0x0100;
// The length of a variable-size table: its ID, two bytes kept zero, the length. It comes before
// the table's values.
constexpr USHORT kCountChunk = 0x0102;
// Longer tables than this in a file are damage, not a scene: no table of the system comes near.
constexpr int kLongestTable = 1 << 16;

// Fields go out one at a time (ID, two zero bytes, count), giving a fixed header whatever the
// in-memory layout.
IOResult writeHeader(ISave* isave, ParamID id, int count) {
    const std::uint16_t unused = 0;
    IOResult res = WriteBytes(isave, &id, sizeof id);
    if (res == IO_OK) res = WriteBytes(isave, &unused, sizeof unused);
    if (res == IO_OK) res = WriteBytes(isave, &count, sizeof count);
    return res;
}

bool readHeader(ILoad* iload, ParamID& id, int& count) {
    std::uint16_t unused = 0;
    // Fails if any of the three reads fails; the two spare bytes are read and ignored.
    return ReadValue(iload, id) && ReadValue(iload, unused) && ReadValue(iload, count);
}

// A stored value outside its parameter's range comes to the nearest bound, as the host treats what
// a scene holds: a range that a later release narrowed must not make a whole scene unloadable for
// one value, and clamped, the value is one a user could have set. A float that is no number at all
// has no nearest bound: it fails the load.
bool fitToRange(const ParamDef& def, std::vector<float>& values) {
    // Example: with range 0 to 1, a stored 1.5 becomes 1 and -0.2 becomes 0.
    if (!AllFinite(values)) return false;
    if (def.hasRange)
        for (float& v : values) v = std::clamp(v, def.rangeLow, def.rangeHigh);
    return true;
}

bool fitToRange(const ParamDef& def, std::vector<int>& values) {
    if (def.hasRange)
        for (int& v : values)
            v = static_cast<int>(std::clamp<double>(v, std::ceil(def.rangeLow), std::floor(def.rangeHigh)));
    return true;
}

}  // namespace

IOResult IParamBlock2::Save(ISave* isave) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        // The length chunk is written first so that Load can size the table before its values
        // arrive.
        if (desc->paramdefs[i].flags & P_VARIABLE_SIZE) {
            isave->BeginChunk(kCountChunk);
            IOResult res = writeHeader(isave, desc->paramdefs[i].id, s.count);
            isave->EndChunk();
            if (res != IO_OK) return res;
        }
        // Reference parameters have neither vector and write nothing here. A table emptied to
        // length 0 is skipped too, its length chunk alone recording it. Floats use the base chunk
        // ID, ints and bools base + 1.
        bool isFloat = !s.floats.empty();
        if (s.floats.empty() && s.ints.empty()) continue;
        int count = static_cast<int>(isFloat ? s.floats.size() : s.ints.size());
        const void* data = isFloat ? static_cast<const void*>(s.floats.data()) : static_cast<const void*>(s.ints.data());
        isave->BeginChunk(static_cast<USHORT>(kParamChunkBase + (isFloat ? 0 : 1)));
        IOResult res = writeHeader(isave, desc->paramdefs[i].id, count);
        if (res == IO_OK) res = WriteBytes(isave, data, static_cast<std::size_t>(count) * 4);
        isave->EndChunk();
        if (res != IO_OK) return res;
    }
    return IO_OK;
}

IOResult IParamBlock2::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        USHORT chunk = iload->CurChunkID();
        if (chunk == kCountChunk) {
            ParamID id = 0;
            int count = 0;
            if (!readHeader(iload, id, count)) return IO_ERROR;
            // A length for an unknown ID is skipped.
            int index = desc->IDtoIndex(id);
            // A length the chunks of values cannot back is damage; a table of this release
            // that no longer varies keeps its length.
            if (index >= 0 && (desc->paramdefs[index].flags & P_VARIABLE_SIZE) &&
                (count > kLongestTable || !resize(index, count)))
                return IO_ERROR;
        } else if (chunk == kParamChunkBase || chunk == kParamChunkBase + 1) {
            ParamID id = 0;
            int count = 0;
            if (!readHeader(iload, id, count)) return IO_ERROR;
            int index = desc->IDtoIndex(id);
            Slot* s = index < 0 ? nullptr : &slots[index];
            bool isFloat = chunk == kParamChunkBase;
            // A value of a parameter this release does not know, or of another type, is skipped.
            if (s && (isFloat ? !s->floats.empty() : !s->ints.empty())) {
                int stored = isFloat ? static_cast<int>(s->floats.size()) : static_cast<int>(s->ints.size());
                // The stored count must equal the table's current length, set by the definition or
                // by a length chunk read earlier; any mismatch fails the load instead of reading
                // part of the data.
                if (count != stored) return IO_ERROR;
                void* data = isFloat ? static_cast<void*>(s->floats.data()) : static_cast<void*>(s->ints.data());
                // The values are read straight into the slot's storage, and a short read fails the
                // load.
                ULONG bytes = static_cast<ULONG>(count * 4), read = 0;
                if (iload->Read(data, bytes, &read) != IO_OK || read != bytes) return IO_ERROR;
                const ParamDef& def = desc->paramdefs[index];
                // Values are fitted to the range after being read in place; a float that is not
                // finite fails the whole load.
                if (!(isFloat ? fitToRange(def, s->floats) : fitToRange(def, s->ints))) return IO_ERROR;
            }
        }
        // Every opened chunk, known or not, is closed before the next one opens, so unknown chunks
        // are skipped whole.
        if (iload->CloseChunk() != IO_OK) return IO_ERROR;
    }
    // The loop stops as soon as OpenChunk returns anything but IO_OK; only reaching the end counts
    // as success.
    return res == IO_END ? IO_OK : IO_ERROR;
}

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* pdesc, ReferenceMaker* owner) { return new IParamBlock2(pdesc, owner); }

IParamBlock2* FindParamBlock(ReferenceMaker* owner, ParamBlockDesc2* pdesc) {
    // Scans the owner's references in order and returns the first block built from this
    // descriptor, or null if there is none.
    for (int i = 0; i < owner->NumRefs(); ++i) {
        RefTargetHandle r = owner->GetReference(i);
        if (r && r->SuperClassID() == PARAMETER_BLOCK2_CLASS_ID && static_cast<IParamBlock2*>(r)->GetDesc() == pdesc)
            return static_cast<IParamBlock2*>(r);
    }
    return nullptr;
}
