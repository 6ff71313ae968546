#include "host_class_descs.h"

#include "derived_object.h"
#include "poly_object.h"
#include "spline_shape.h"
#include "tri_object.h"

namespace {

// The host's own classes are not listed in any panel; scenes and scripts still reach them.
template <class T, SClass_ID Super>
class HostClassDesc : public ClassDesc2 {
public:
    HostClassDesc(const MCHAR* name, Class_ID id) : name(name), id(id) {}
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new T(); }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return Super; }
    Class_ID ClassID() override { return id; }
    const MCHAR* Category() override { return _M(""); }
    const MCHAR* InternalName() override { return name; }

private:
    const MCHAR* name;
    Class_ID id;
};

HostClassDesc<TriObject, GEOMOBJECT_CLASS_ID> triObjectDesc(_M("Editable_Mesh"), triObjectClassID);
HostClassDesc<PolyObject, GEOMOBJECT_CLASS_ID> polyObjectDesc(_M("Editable_Poly"), polyObjectClassID);
HostClassDesc<SplineShape, SHAPE_CLASS_ID> splineShapeDesc(_M("SplineShape"), splineShapeClassID);
HostClassDesc<DerivedObject, GEN_DERIVOB_CLASS_ID> derivedObjectDesc(_M("DerivedObject"), derivObjClassID);
HostClassDesc<WSMDerivedObject, GEN_DERIVOB_CLASS_ID> wsmDerivedObjectDesc(_M("WSMDerivedObject"), WSMDerivObjClassID);

}  // namespace

std::vector<ClassDesc*> HostClassDescs() { return {&triObjectDesc, &polyObjectDesc, &splineShapeDesc, &derivedObjectDesc, &wsmDerivedObjectDesc}; }
