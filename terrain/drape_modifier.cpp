/*
 * Implements the drape modifier. At each evaluation it reads the terrain node from the parameter
 * block, carries every vertex of the triangle mesh into the terrain's space, gives it the
 * terrain's surface height there, and carries it back. BeginEditParams sets the being-edited flag
 * and EndEditParams clears it; LocalValidity reads this flag to decide whether the result may be
 * kept.
 */
#include "terrain/drape_modifier.h"

#include "core_interface.h"
#include "inode.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "tri_object.h"

// The descriptor builds the parameter block, and the block arrives in pblock through SetReference
// slot 0.
Orvalis::Orvalis() { GetOrvalisDesc()->MakeAutoParamBlocks(this); }

Class_ID Orvalis::ClassID() { return ORVALIS_CLASS_ID; }

Class_ID Orvalis::InputType() { return triObjectClassID; }

IParamBlock2* Orvalis::GetParamBlockByID(BlockID id) { return pblock && pblock->ID() == id ? pblock : nullptr; }

void Orvalis::SetReference(int i, RefTargetHandle target) {
    if (i == 0) pblock = static_cast<IParamBlock2*>(target);
}

ReferenceTarget* Orvalis::Clone(RemapDir& remap) {
    auto* copy = new Orvalis();
    // The new modifier's own block is replaced by a remapped clone of this one, so the copy keeps
    // the picked node.
    copy->ReplaceReference(0, remap.CloneRef(pblock));
    BaseClone(this, copy, remap);
    return copy;
}

void Orvalis::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    TimeValue t = ip->GetTime();
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_BEGIN_EDIT, NOTIFY_ALL, TRUE, nullptr);
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_MOD_DISPLAY_ON, NOTIFY_ALL, TRUE, nullptr);
    SetAFlag(A_MOD_BEING_EDITED);
    GetOrvalisDesc()->BeginEditParams(ip, this, flags, prev);
}

void Orvalis::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    TimeValue t = ip->GetTime();
    // The flag is cleared before the end-edit messages, so dependents that re-evaluate in response
    // already see a non-empty validity.
    ClearAFlag(A_MOD_BEING_EDITED);
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_END_EDIT, NOTIFY_ALL, TRUE, nullptr);
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_MOD_DISPLAY_OFF, NOTIFY_ALL, TRUE, nullptr);
    GetOrvalisDesc()->EndEditParams(ip, this, flags, next);
}

Interval Orvalis::LocalValidity(TimeValue t) {
    // The host's empty interval: both ends at the start of time.
    if (TestAFlag(A_MOD_BEING_EDITED)) return Interval(TIME_NegInfinity, TIME_NegInfinity);
    return Interval(t, t);
}

void Orvalis::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) {
    Interval valid = FOREVER;
    INode* objectNode = nullptr;
    pblock->GetValue(pb_land_object, t, objectNode, valid);
    // When no node is picked, or the picked node is not a terrain, the mesh passes through
    // unchanged.
    if (!objectNode) return;
    Object* object = objectNode->GetObjectRef();
    if (!object || object->ClassID() != LAND_OBJECT_CLASS_ID) return;
    auto* land = static_cast<LandObject*>(object);

    const Matrix3 landTM = objectNode->GetObjectTM(t);
    const Matrix3 otm = Inverse(landTM);
    const Matrix3 tm = node ? node->GetObjectTM(t) : Matrix3();
    const Matrix3 tmi = Inverse(tm);

    // The cast relies on InputType asking for triangle meshes.
    Mesh& mesh = static_cast<TriObject*>(os->obj)->GetMesh();
    for (int i = 0; i < mesh.getNumVerts(); ++i) {
        // Object space goes to world by tm, then into the terrain's local space by otm. For
        // example, a point landing at (3, 4, 10) there becomes (3, 4, h), where h is the terrain's
        // height at that point, and then goes back out through landTM and tmi.
        const Point3 local = (mesh.verts[i] * tm) * otm;
        const Point3 world = Point3(local.x, local.y, land->GetSurfaceHeight(local)) * landTM;
        mesh.verts[i] = world * tmi;
    }
    os->obj->UpdateValidity(GEOM_CHAN_NUM, FOREVER);
    os->obj->UpdateValidity(TOPO_CHAN_NUM, FOREVER);
}
