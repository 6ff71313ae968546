/*
 * Classifies a node by whether its evaluated object can convert to a spline shape or to a triangle
 * mesh; a null node is neither.
 */
#include "terrain/node_kinds.h"

namespace {

bool ConvertsTo(INode* node, Class_ID type) {
    if (!node) return false;
    ObjectState os = node->EvalWorldState(0, TRUE);
    return os.obj && os.obj->CanConvertToType(type);
}

}  // namespace

bool IsShapeNode(INode* node) { return ConvertsTo(node, splineShapeClassID); }

bool IsMeshNode(INode* node) { return ConvertsTo(node, triObjectClassID); }
