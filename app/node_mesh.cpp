/*
 * Converts the node's world-state object at time 0 to a triangle object and exposes that object's
 * mesh.
 */
#include "node_mesh.h"

#include "inode.h"
#include "tri_object.h"

NodeMesh::NodeMesh(INode* node) {
    object = node->EvalWorldState(0).obj;
    if (!object || !object->CanConvertToType(triObjectClassID)) return;
    converted = object->ConvertToType(0, triObjectClassID);
    if (converted) mesh = &static_cast<TriObject*>(converted)->GetMesh();
}

NodeMesh::~NodeMesh() {
    // When the conversion returns the object itself, it still belongs to the node, so it is not
    // deleted.
    if (converted && converted != object) converted->DeleteThis();
}
