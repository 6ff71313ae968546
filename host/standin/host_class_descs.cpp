/*
 * Describes the host's built-in classes to the class registry. One template descriptor per class
 * supplies its name, class ID and super class ID, and makes a fresh default object on request.
 * HostClassDescs hands out pointers to the file's static descriptors.
 */
#include "host_class_descs.h"

#include "derived_object.h"
#include "poly_object.h"
#include "spline_shape.h"
#include "std_mat.h"
#include "std_uvgen.h"
#include "texture_output.h"
#include "tri_object.h"

namespace {

// The host's own classes are not listed in any panel; scenes and scripts still reach them.
template <class T, SClass_ID Super>
class HostClassDesc : public ClassDesc2 {
public:
    HostClassDesc(const MCHAR* name, Class_ID id) : name(name), id(id) {}
    int IsPublic() override { return 0; }
    // The loading flag is ignored, since a fresh default object serves both creation and loading.
    void* Create(BOOL) override { return new T(); }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return Super; }
    Class_ID ClassID() override { return id; }
    const MCHAR* Category() override { return _M(""); }
    // The display name doubles as the internal name, and the category stays empty.
    const MCHAR* InternalName() override { return name; }

private:
    const MCHAR* name;
    Class_ID id;
};

// These descriptors have static storage for the whole process, so the pointers HostClassDescs
// returns stay valid.
HostClassDesc<TriObject, GEOMOBJECT_CLASS_ID> triObjectDesc(_M("Editable_Mesh"), triObjectClassID);
HostClassDesc<PolyObject, GEOMOBJECT_CLASS_ID> polyObjectDesc(_M("Editable_Poly"), polyObjectClassID);
HostClassDesc<SplineShape, SHAPE_CLASS_ID> splineShapeDesc(_M("SplineShape"), splineShapeClassID);
HostClassDesc<StdMat, MATERIAL_CLASS_ID> stdMatDesc(_M("Standard"), STDMAT_CLASS_ID);
HostClassDesc<StdUVGen, UVGEN_CLASS_ID> uvGenDesc(_M("UVW Mapping"), STDUVGEN_CLASS_ID);
HostClassDesc<StdTexOutput, TEXOUTPUT_CLASS_ID> texOutputDesc(_M("Output"), STDTEXOUT_CLASS_ID);
HostClassDesc<DerivedObject, GEN_DERIVOB_CLASS_ID> derivedObjectDesc(_M("DerivedObject"), derivObjClassID);
// Both derived-object kinds share one super class ID and differ by class ID alone.
HostClassDesc<WSMDerivedObject, GEN_DERIVOB_CLASS_ID> wsmDerivedObjectDesc(_M("WSMDerivedObject"), WSMDerivObjClassID);
HostClassDesc<Checker, TEXMAP_CLASS_ID> checkerDesc(_M("Checker"), CHECKER_MAP_CLASS_ID);

}  // namespace

std::vector<ClassDesc*> HostClassDescs() {
    return {&triObjectDesc, &polyObjectDesc, &splineShapeDesc, &stdMatDesc, &uvGenDesc, &texOutputDesc, &checkerDesc,
            &derivedObjectDesc, &wsmDerivedObjectDesc};
}
