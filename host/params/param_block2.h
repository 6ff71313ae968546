#pragma once
// Parameter blocks: typed values (and tables of them) described once per class by a static
// descriptor, read and written by parameter ID, entry index and time. Values here do not animate,
// so every read is valid forever. Node and reference values are references of the block, except
// for a parameter flagged P_OWNERS_REF: its entries are the owner's references from the one the
// parameter names on. A table flagged P_VARIABLE_SIZE changes its length with SetCount; the block
// saves the length with its values.
#include <vector>
#include "edit_types.h"
#include "reference.h"

class ClassDesc2;
class INode;
class IParamMap2;
class ParamMap2UserDlgProc;

using ParamID = short;
using MapID = short;

enum ParamType2 : int {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_TEXMAP = 15,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT | TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT | TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP | TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE | TYPE_TAB,
};

inline constexpr ParamType2 BaseType(ParamType2 t) { return static_cast<ParamType2>(t & ~TYPE_TAB); }
inline constexpr bool IsTabType(ParamType2 t) { return (t & TYPE_TAB) != 0; }
inline constexpr bool IsRefType(ParamType2 t) {
    return BaseType(t) == TYPE_INODE || BaseType(t) == TYPE_REFTARG || BaseType(t) == TYPE_TEXMAP;
}

// Parameter flags.
constexpr int P_ANIMATABLE = 0x0001;
constexpr int P_OWNERS_REF = 0x0200;
constexpr int P_VARIABLE_SIZE = 0x1000;

// Block flags.
constexpr int P_AUTO_CONSTRUCT = 0x0002;
constexpr int P_AUTO_UI = 0x0004;
constexpr int P_MULTIMAP = 0x0020;

// Control types of the automatic user interface.
enum ControlType2 : int { TYPE_SPINNER = 0, TYPE_RADIO = 1, TYPE_SINGLECHEKBOX = 2, TYPE_COLORSWATCH = 5, TYPE_PICKNODEBUTTON = 7, TYPE_TEXMAPBUTTON = 8 };

// The user-interface binding of one parameter.
struct ParamUI {
    MapID map = 0;
    ControlType2 control = TYPE_SPINNER;
    EditSpinnerType edit = EDITTYPE_INT;
    // Spinner: edit, spinner; check box or node-pick button: the one control; radio buttons: one
    // each, in the order of radioValues.
    std::vector<int> controlIds;
    float scale = SPIN_AUTOSCALE;
    std::vector<int> radioValues{};  // the value each radio button writes
};

struct ParamDef {
    ParamID id = 0;
    const MCHAR* internalName = nullptr;
    ParamType2 type = TYPE_FLOAT;
    int tableSize = 0;              // entries of a table parameter
    int flags = 0;
    int localNameId = 0;            // string-table entry of the display name, 0 for none
    const MCHAR* localName = nullptr;  // a literal display name given in place of an entry
    float def = 0.0f;               // default of numeric values
    bool hasRange = false;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    bool hasUI = false;
    ParamUI ui{};
    int ownerRef = -1;              // with P_OWNERS_REF: the owner's reference index

    bool InRange(float v) const { return !hasRange || (v >= rangeLow && v <= rangeHigh); }
};

struct ParamRollout {
    MapID map = 0;
    int dialogId = 0;
    int titleId = 0;
    ULONG displayMask = 0;
    ULONG rolloutFlags = 0;
    ParamMap2UserDlgProc* proc = nullptr;
};

class ParamBlockDesc2 {
public:
    // Registers itself with its class descriptor, which must already exist.
    ParamBlockDesc2(BlockID id, const MCHAR* internalName, int localNameId, ClassDesc2* cd, int flags, int refNo,
                    std::vector<ParamRollout> rollouts, std::vector<ParamDef> params);

    int Count() const { return static_cast<int>(paramdefs.size()); }
    const ParamDef* GetParamDefByID(ParamID id) const;
    const ParamDef* GetParamDefByName(const MCHAR* name) const;
    // Index of the parameter in descriptor order, -1 when the block has none with that ID.
    int IDtoIndex(ParamID id) const;
    // Shows the values again in the controls of every open map of this descriptor's blocks: of
    // every parameter, or of one.
    void InvalidateUI(ParamID id = -1);
    // Hands proc to the map of this map ID opened last, which deletes it when it closes; maps
    // opened later start with the rollout's own procedure again.
    void SetUserDlgProc(MapID map_id, ParamMap2UserDlgProc* proc = nullptr);

    BlockID ID;
    MSTR int_name;
    int local_name;
    ClassDesc2* cd;
    int flags;
    int ref_no;
    std::vector<ParamRollout> rollouts;
    std::vector<ParamDef> paramdefs;
    // The maps open over blocks of this descriptor; each adds itself when it opens and leaves
    // when it closes.
    std::vector<IParamMap2*> maps;
};

class IParamBlock2 : public ReferenceTarget {
public:
    IParamBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);
    ~IParamBlock2() override;

    ParamBlockDesc2* GetDesc() const { return desc; }
    BlockID ID() const { return desc->ID; }
    ReferenceMaker* GetOwner() const { return owner; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(PARAMETER_BLOCK2_CLASS_ID, 0); }

    // Reads narrow ivalid by the value's validity; false for an unknown ID, a wrong type or an
    // entry index outside the table.
    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& ivalid, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, INode* v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tabIndex = 0);

    float GetFloat(ParamID id, TimeValue t = 0, int tabIndex = 0);
    int GetInt(ParamID id, TimeValue t = 0, int tabIndex = 0);
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0);
    ReferenceTarget* GetReferenceTarget(ParamID id, TimeValue t = 0, int tabIndex = 0);

    // Entries of a table parameter; 1 for a plain one; 0 for an unknown ID.
    int Count(ParamID id) const;
    // Sets the length of a variable-size table of numbers or of the owner's references (new
    // entries take the default); false for any other parameter or a negative count.
    BOOL SetCount(ParamID id, int n);
    // The parameter the block last told its dependents had changed, -1 before any change.
    ParamID LastNotifyParamID() const { return lastNotify; }
    ParamType2 GetParameterType(ParamID id) const;

    // The type of the parameter whose entry reference refIndex holds.
    ParamType2 GetReferenceType(int refIndex) const;

    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    void SetReference(int i, RefTargetHandle target) override { refs[i] = target; }
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    // A block made without an owner -- cloned or loaded -- belongs to the first maker to hold it.
    void RefAdded(RefMakerHandle maker) override {
        if (!owner) owner = maker;
    }
    ReferenceTarget* Clone(RemapDir& remap) override;
    // Numeric values go into the block's own chunks; references are saved by the host.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    struct Slot {
        std::vector<float> floats;  // TYPE_FLOAT values
        std::vector<int> ints;      // TYPE_INT and TYPE_BOOL values
        int firstRef = -1;          // reference values: index of entry 0 in refs
        int count = 1;              // entries
    };
    // The slot of a parameter of the given base type, or null; the entry index is checked and,
    // for a plain parameter, set to 0.
    Slot* slot(ParamID id, int& tabIndex, ParamType2 base, const ParamDef** def = nullptr);
    BOOL setRef(ParamID id, ReferenceTarget* v, int tabIndex, ParamType2 base);
    RefTargetHandle getRef(ParamID id, int tabIndex, ParamType2 base);
    // Tells the dependents, and shows the new value in the open maps of this block.
    void changed(ParamID id);
    // Resizes a table's storage; false for a table whose length cannot change.
    bool resize(std::size_t index, int n);

    ParamBlockDesc2* desc;
    ReferenceMaker* owner;
    std::vector<Slot> slots;  // in descriptor order
    std::vector<RefTargetHandle> refs;
    ParamID lastNotify = -1;
};

// Makes a block from its descriptor, with every value at its default.
IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* pdesc, ReferenceMaker* owner);
// The block among owner's references that pdesc describes, or null.
IParamBlock2* FindParamBlock(ReferenceMaker* owner, ParamBlockDesc2* pdesc);
