#pragma once
// The base of materials, texture maps and their helpers (UVW generators, texture outputs): a name,
// a G-buffer id, the sub-map slots, update and validity, and the requirement queries a renderer
// asks before it shades. The name and the G-buffer id go into the base's own chunks, which the
// derived class saves inside a chunk of its choosing.
#include <windows.h>
#include "bit_array.h"
#include "imtl_params.h"
#include "interval.h"
#include "param_dlg.h"
#include "reference.h"

class Texmap;

// Super class IDs of the material layer.
constexpr SClass_ID MATERIAL_CLASS_ID = 0xc00;

// Requirement bits a material or map reports to the renderer.
constexpr ULONG MTLREQ_2SIDE = 1 << 0;
constexpr ULONG MTLREQ_UV = 1 << 2;
constexpr ULONG MTLREQ_BUMPUV = 1 << 4;

// The target when it is of the super class a reference slot holds, else null. A scene file may
// name any object in any slot; a slot keeps only what it can use.
inline RefTargetHandle TargetOfSuperClass(RefTargetHandle target, SClass_ID sclass) {
    return target && target->SuperClassID() == sclass ? target : nullptr;
}

// The texture-map slots of a material or map.
class ISubMap {
public:
    virtual ~ISubMap() = default;
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int) { return nullptr; }
    virtual void SetSubTexmap(int, Texmap*) {}
    virtual MSTR GetSubTexmapSlotName(int) { return MSTR(); }
    // The slot's name in the track view: its slot name, or "Map #n" (1-based) for an unnamed slot.
    MSTR GetSubTexmapTVName(int i);
    // The material editor hands a dialog to the map that made it; true when the map took it.
    virtual BOOL SetDlgThing(ParamDlg*) { return FALSE; }
};

class MtlBase : public ReferenceTarget, public ISubMap {
public:
    const MSTR& GetName() const { return name; }
    void SetName(const MSTR& s) { name = s; }
    // The name followed by the class name in parentheses, as the host lists a material or map.
    MSTR GetFullName();
    int GetGBufID() const { return gbufID; }
    void SetGBufID(int id) { gbufID = id; }
    // Copies the base's own data (name and G-buffer id), not the references.
    MtlBase& operator=(const MtlBase& m);

    // Writes the name and the G-buffer id as chunks inside the chunk open now.
    IOResult Save(ISave* isave) override;
    // Reads the chunks Save wrote from the chunk open now; unknown chunks are skipped.
    IOResult Load(ILoad* iload) override;

    // Brings the copied parameters up to time t and narrows valid by their validity.
    virtual void Update(TimeValue t, Interval& valid) = 0;
    virtual void Reset() = 0;
    virtual Interval Validity(TimeValue t) = 0;
    virtual ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) = 0;

    // What the renderer must supply for this material or map and all its maps.
    virtual ULONG Requirements(int subMtlNum) { return LocalRequirements(subMtlNum); }
    virtual ULONG LocalRequirements(int) { return 0; }
    // The map channels (mapreq) and bump channels (bumpreq) the object must carry.
    virtual void MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) {
        LocalMappingsRequired(subMtlNum, mapreq, bumpreq);
    }
    virtual void LocalMappingsRequired(int, BitArray&, BitArray&) {}

private:
    MSTR name;
    int gbufID = 0;
};

// The target as a material base when it is one (a material, texture map, UVW generator or texture
// output), else null.
MtlBase* AsMtlBase(ReferenceTarget* target);
