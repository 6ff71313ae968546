#pragma once
// The host's triangle-mesh object: a geometric object whose whole state is one Mesh.
#include "mesh.h"
#include "object.h"

class TriObject : public GeomObject {
public:
    Mesh mesh;

    Mesh& GetMesh() { return mesh; }

    Class_ID ClassID() override { return triObjectClassID; }
    // Drawn as wires in the node's colour (white while selected); hit on those wires.
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetClassName(MSTR& s) override { s = _M("Editable Mesh"); }
    const MCHAR* GetObjectName() override { return _M("Mesh"); }
    void InitNodeName(MSTR& s) override { s = _M("Mesh"); }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    int IsMappable() override { return 1; }
    int NumMapChannels() override { return MAX_MESHMAPS; }
    // Converts to itself and to a poly object.
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    BOOL PolygonCount(TimeValue, int& numFaces, int& numVerts) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    // One chunk holding the mesh.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
};

// The chunk both mesh objects keep their geometry in: Save writes the mesh as one chunk; Load
// reads the first such chunk among the open level's chunks (others are skipped).
IOResult SaveMeshChunk(ISave* isave, const Mesh& mesh);
IOResult LoadMeshChunk(ILoad* iload, Mesh& mesh);
