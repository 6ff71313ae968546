#pragma once
// The host's editable spline shape. The stand-in's splines are polylines already: the shape
// holds them as they are, and its polyline form is a copy of them whatever the steps asked.
#include "object.h"
#include "poly_shape.h"

class SplineShape : public ShapeObject {
public:
    PolyShape shape;

    Class_ID ClassID() override { return splineShapeClassID; }
    void GetClassName(MSTR& s) override { s = _M("Editable Spline"); }
    const MCHAR* GetObjectName() override { return _M("Line"); }
    void InitNodeName(MSTR& s) override { s = _M("Line"); }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    // Drawn as wires in the node's colour (white while selected); hit on those wires.
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    // Converts to itself, as a spline shape and as a generic shape.
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void MakePolyShape(TimeValue t, PolyShape& out, int steps = PSHAPE_BUILTIN_STEPS, BOOL optimize = FALSE) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    // One chunk per polyline: its flags, then its points.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
};
