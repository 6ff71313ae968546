#pragma once
// The host's poly-mesh object: a geometric object whose whole state is one MNMesh.
#include "mn_mesh.h"
#include "object.h"

class PolyObject : public GeomObject {
public:
    MNMesh mm;

    MNMesh& GetMesh() { return mm; }

    Class_ID ClassID() override { return polyObjectClassID; }
    void GetClassName(MSTR& s) override { s = _M("Editable Poly"); }
    const MCHAR* GetObjectName() override { return _M("Poly"); }
    void InitNodeName(MSTR& s) override { s = _M("Poly"); }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    int IsMappable() override { return 1; }
    int NumMapChannels() override { return MAX_MESHMAPS; }
    // Converts to itself and to a triangle object.
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    BOOL PolygonCount(TimeValue, int& numFaces, int& numVerts) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    // Saved as its triangle mesh, one chunk; loading rebuilds the topology from it.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
};
