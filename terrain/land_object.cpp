#include "terrain/land_object.h"

#include <memory>
#include <vector>

#include "chunk_io.h"
#include "core_interface.h"
#include "inode.h"
#include "no_throw.h"
#include "poly_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "terrain/spline_object_dlg_proc.h"
#include "tri_object.h"

IObjParam* LandObject::editInterface = nullptr;

namespace {

constexpr USHORT kMeshChunk = 0x000A;
// Every channel of the mesh: geometry, topology, selections, materials, maps.
constexpr ULONG kAllChannels = 0x23FF;

// The validity query reads these, for every entry, in this order.
constexpr ParamID kValidityParams[] = {pb_spline_node, pb_spline_id,   pb_platform_node, pb_slope_up,
                                       pb_slope_down,  pb_platform_id, pb_slopeup_id,    pb_slopedown_id,
                                       pb_insert_node, pb_insert_id,   pb_insert_type,   pb_insert_split};

}  // namespace

LandObject::LandObject() { GetLandObjectDesc()->MakeAutoParamBlocks(this); }

LandObject::~LandObject() { DeleteAllRefs(); }

Class_ID LandObject::ClassID() { return LAND_OBJECT_CLASS_ID; }

IParamBlock2* LandObject::GetParamBlockByID(BlockID id) {
    return pblock && pblock->ID() == id ? pblock : nullptr;
}

void LandObject::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    editInterface = ip;
    ip->RedrawViews(0);
    GetSplineObjectDlgProc()->SetThing(this);
    GetLandObjectDesc()->BeginEditParams(ip, this, flags, prev);
}

void LandObject::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    ip->ClearPickMode();
    GetLandObjectDesc()->EndEditParams(ip, this, flags, next);
    editInterface = nullptr;
}

IOResult LandObject::Save(ISave* isave) {
    isave->BeginChunk(kMeshChunk);
    mesh.Save(isave);
    isave->EndChunk();
    return IO_OK;
}

IOResult LandObject::Load(ILoad* iload) {
    while (iload->OpenChunk() == IO_OK) {
        IOResult res = IO_OK;
        if (iload->CurChunkID() == kMeshChunk) {
            res = mesh.Load(iload);
            // Also after a failed load, so the index answers for whatever the mesh now holds.
            faceIndex.Build(mesh);
        }
        iload->CloseChunk();
        if (res != IO_OK) return res;
    }
    return IO_OK;
}

ReferenceTarget* LandObject::Clone(RemapDir& remap) {
    std::unique_ptr<LandObject> copy = NewNoThrow<LandObject>();
    if (!copy) return nullptr;
    copy->ReplaceReference(0, remap.CloneRef(pblock));
    BaseClone(this, copy.get(), remap);
    return copy.release();
}

float LandObject::GetSurfaceHeight(const Point3& p) const {
    float h = 0.0f;
    faceIndex.HeightAt(Point2(p.x, p.y), h);
    return h;
}

BOOL LandObject::PolygonCount(TimeValue, int& numFaces, int& numVerts) {
    numFaces = mesh.getNumFaces();
    numVerts = mesh.getNumVerts();
    return TRUE;
}

int LandObject::CanConvertToType(Class_ID obtype) {
    return obtype == triObjectClassID || obtype == mapObjectClassID || obtype == polyObjectClassID;
}

Object* LandObject::ConvertToType(TimeValue, Class_ID obtype) {
    if (obtype == triObjectClassID || obtype == mapObjectClassID) {
        std::unique_ptr<TriObject> tri = NewNoThrow<TriObject>();
        if (!tri) return nullptr;
        tri->GetMesh().DeepCopy(&mesh, kAllChannels);
        return tri.release();
    }
    if (obtype == polyObjectClassID) {
        std::unique_ptr<PolyObject> poly = NewNoThrow<PolyObject>();
        if (!poly) return nullptr;
        poly->GetMesh().AddTri(mesh);
        poly->GetMesh().FillInMesh();
        return poly.release();
    }
    return nullptr;
}

Interval LandObject::ObjectValidity(TimeValue t) {
    Interval valid = FOREVER;
    pblock->GetValue(pb_dummy_size, t, iconSize, valid);
    for (int i = 0; i < kListSize; ++i) {
        for (ParamID id : kValidityParams) {
            // Each read only narrows the interval; the value itself is not needed.
            if (pblock->GetParameterType(id) == TYPE_INODE_TAB) {
                INode* node = nullptr;
                pblock->GetValue(id, t, node, valid, i);
            } else if (BaseType(pblock->GetParameterType(id)) == TYPE_FLOAT) {
                float f = 0.0f;
                pblock->GetValue(id, t, f, valid, i);
            } else {
                int n = 0;
                pblock->GetValue(id, t, n, valid, i);
            }
        }
    }
    return valid;
}

Mesh* LandObject::GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    return &mesh;
}

INode* FindNodeForObject(INode* start, Object* obj) {
    // Depth first with a stack of our own: a scene's node chains may be deeper than the call stack.
    std::vector<INode*> pending{start};
    while (!pending.empty()) {
        INode* node = pending.back();
        pending.pop_back();
        if (node->Selected() && node->GetObjectRef() == obj) return node;
        for (int i = node->NumberOfChildren() - 1; i >= 0; --i) pending.push_back(node->GetChildNode(i));
    }
    return nullptr;
}
