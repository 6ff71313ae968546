/*
 * Defines object-state validity and the host's default collapse types and render mesh, which comes
 * from converting a geometric object to a triangle object.
 */
#include "object.h"

#include "mesh.h"
#include "tri_object.h"

Interval ObjectState::Validity(TimeValue t) const {
    // With no object the state never holds.
    if (!obj) return NEVER;
    Interval v = obj->ObjectValidity(t);
    for (int c = 0; c < NUM_OBJ_CHANS; ++c) v &= obj->ChannelValidity(t, c);
    return v;
}

void Object::GetCollapseTypes(std::vector<Class_ID>& types, std::vector<MSTR>& names) {
    types.push_back(PreferredCollapseType());
    names.emplace_back();
}

Mesh* GeomObject::GetRenderMesh(TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    if (!CanConvertToType(triObjectClassID)) return nullptr;
    Object* converted = ConvertToType(t, triObjectClassID);
    if (!converted) return nullptr;
    auto* mesh = new Mesh(static_cast<TriObject*>(converted)->GetMesh());
    // A conversion to the object's own type returns the object itself, which must survive; any
    // other converted object is deleted once its mesh is copied.
    if (converted != this) converted->DeleteThis();
    needDelete = TRUE;
    return mesh;
}
