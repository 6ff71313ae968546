#include "builder/node_poly_shape.h"

#include "inode.h"
#include "poly_shape.h"

bool NodePolyShape(INode* node, PolyShape& shape) {
    Object* object = node->GetObjectRef();
    if (!object) return false;
    const ObjectState os = object->Eval(0);
    if (!os.obj || !os.obj->CanConvertToType(genericShapeClassID)) return false;
    Object* converted = os.obj->ConvertToType(0, splineShapeClassID);
    if (!converted) return false;
    static_cast<ShapeObject*>(converted)->MakePolyShape(0, shape, PSHAPE_BUILTIN_STEPS, FALSE);
    // The conversion may hand back the evaluated object itself, which the pipeline still owns.
    if (converted != os.obj) converted->DeleteThis();
    return true;
}
