#pragma once
// The object classes of the geometry pipeline and the state an evaluation yields.
#include <vector>
#include "box3.h"
#include "channels.h"
#include "reference.h"
#include "render_items.h"

class Object;
class INode;
class Mesh;
class PolyShape;
class CreateMouseCallBack;
class ViewExp;
class IPoint2;

// Class IDs of the host's own object classes (the stand-in's values).
inline constexpr Class_ID triObjectClassID(0x0009, 0);
inline constexpr Class_ID polyObjectClassID(0x5d21369a, 0x5d21369a);
inline constexpr Class_ID mapObjectClassID(0x0003, 0);
inline constexpr Class_ID genericShapeClassID(0x000c, 0);
inline constexpr Class_ID splineShapeClassID(0x000a, 0);
inline constexpr Class_ID defObjectClassID(0x0001, 0);

// Whether objects of the super class are pipeline objects (geometry, shapes, modifier stacks):
// the kinds a node shows.
inline bool IsObjectClass(SClass_ID sclass) {
    return sclass == GEOMOBJECT_CLASS_ID || sclass == SHAPE_CLASS_ID || sclass == GEN_DERIVOB_CLASS_ID;
}

// Steps argument of MakePolyShape meaning "use the shape's own interpolation steps".
constexpr int PSHAPE_BUILTIN_STEPS = -2;

class ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* o) : obj(o) {}
    // The span over which the whole state holds: the object's own validity and its channels'.
    Interval Validity(TimeValue t) const;
    Object* obj = nullptr;
};

// What the host renders through; the stand-in's renderer fills it.
class View {
public:
    Matrix3 worldToView;
    int screenW = 0, screenH = 0;
};

class BaseObject : public ReferenceTarget {
public:
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }
    virtual const MCHAR* GetObjectName() { return _M(""); }

    // Viewport presence: drawing, hit testing and the boxes the viewports frame.
    virtual int Display(TimeValue, INode*, ViewExp*, int) { return 0; }
    virtual int HitTest(TimeValue, INode*, int, int, int, IPoint2*, ViewExp*) { return 0; }
    virtual void GetWorldBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    virtual void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
#if HOST_RELEASE >= 2012
    // Objects that still draw part of themselves in Display while the hardware viewport runs.
    virtual bool RequiresSupportForLegacyDisplayMode() const { return false; }
    // Rebuilds the render items; true when the object has any.
    virtual bool UpdateDisplay(TimeValue, const MaxSDK::Graphics::UpdateDisplayContext&) { return false; }
    const MaxSDK::Graphics::RenderItemHandleArray& GetRenderItems() const { return mRenderItemHandles; }

protected:
    MaxSDK::Graphics::RenderItemHandleArray mRenderItemHandles;
#endif
};

class Object : public BaseObject {
public:
    virtual ObjectState Eval(TimeValue t) = 0;
    virtual Interval ObjectValidity(TimeValue) { return FOREVER; }
    // Whether the object is of that class or of one derived from it.
    virtual BOOL IsSubClassOf(Class_ID classID) { return classID == ClassID(); }
    virtual int CanConvertToType(Class_ID) { return 0; }
    virtual Object* ConvertToType(TimeValue, Class_ID) { return nullptr; }
    virtual Class_ID PreferredCollapseType() { return ClassID(); }
    // The host's default: the preferred type, with no special name.
    virtual void GetCollapseTypes(std::vector<Class_ID>& types, std::vector<MSTR>& names);
    virtual BOOL PolygonCount(TimeValue, int& numFaces, int& numVerts) {
        numFaces = numVerts = 0;
        return FALSE;
    }
    virtual int IsMappable() { return 0; }
    virtual int NumMapChannels() { return IsMappable() ? 1 : 0; }
    virtual int NumMapsUsed() { return NumMapChannels(); }
    virtual void InitNodeName(MSTR& s) { s = _M("Object"); }
    virtual int IsShapeObject() { return 0; }
    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) { box.Init(); }

    // Validity of each channel as the pipeline left it; a new object's channels hold forever.
    Interval ChannelValidity(TimeValue, int nchan) const { return channelValid[nchan]; }
    void SetChannelValidity(int nchan, const Interval& v) { channelValid[nchan] = v; }
    // Narrows a channel's validity to v.
    void UpdateValidity(int nchan, const Interval& v) { channelValid[nchan] &= v; }

private:
    Interval channelValid[NUM_OBJ_CHANS] = {FOREVER, FOREVER, FOREVER, FOREVER, FOREVER, FOREVER,
                                            FOREVER, FOREVER, FOREVER, FOREVER, FOREVER};
};

class GeomObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    // The mesh the renderer draws; needDelete tells whether the caller owns it. The host's
    // default converts the object to a triangle object and hands over a copy of its mesh.
    virtual Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete);
};

class ShapeObject : public GeomObject {
public:
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
    int IsShapeObject() override { return 1; }
    virtual void MakePolyShape(TimeValue t, PolyShape& shape, int steps = PSHAPE_BUILTIN_STEPS, BOOL optimize = FALSE) = 0;
};
