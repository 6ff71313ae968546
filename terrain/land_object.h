#pragma once
// The terrain object: its whole state is its parameter block and the terrain mesh that
// "Generate Surface" leaves in it. Evaluation hands the host that mesh as it is; a face index over
// the mesh answers height queries and is rebuilt, never saved or copied.
#include "builder/face_index.h"
#include "mesh.h"
#include "object.h"
#include "param_block2.h"
#include "poly_shape.h"

class IObjParam;
class GraphicsWindow;

class LandObject : public GeomObject {
public:
    LandObject();
    ~LandObject() override;

    // The command panel while a terrain object is being edited; null otherwise.
    static IObjParam* editInterface;

    void DeleteThis() override { delete this; }
    void GetClassName(MSTR& s) override { s = _M("Vendaro"); }
    Class_ID ClassID() override;

    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return pblock; }
    MSTR SubAnimName(int) override { return _M("Vendaro"); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pblock; }
    void SetReference(int, RefTargetHandle target) override { pblock = static_cast<IParamBlock2*>(target); }
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    // Editing the lists or any value never regenerates the surface.
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override;

    const MCHAR* GetObjectName() override { return _M("Vendaro"); }
    void InitNodeName(MSTR& s) override { s = _M("Vendaro_"); }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    BOOL PolygonCount(TimeValue t, int& numFaces, int& numVerts) override;
    int IsMappable() override { return 1; }
    int NumMapChannels() override { return 100; }
    int NumMapsUsed() override { return 1; }
    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    Class_ID PreferredCollapseType() override { return triObjectClassID; }
    Interval ObjectValidity(TimeValue t) override;
    Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete) override;

    // --- Viewport presence (land_object_display.cpp, land_icon.cpp) ---
    // The square and its contour lines at iconSize, in the window's colour; nothing below 0.1.
    void DrawIcon(GraphicsWindow* gw);
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    // The icon first; the mesh only when the icon is missed. The strip outlines are never hit.
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    // The matrix and the selection flag do not change the box.
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
#if HOST_RELEASE >= 2012
    // The icon and the strip outlines are always drawn by Display.
    bool RequiresSupportForLegacyDisplayMode() const override { return true; }
    // Render items of the mesh; none while the mesh has no vertex.
    bool UpdateDisplay(TimeValue t, const MaxSDK::Graphics::UpdateDisplayContext& context) override;
#endif

    IParamBlock2* ParamBlock() { return pblock; }
    Mesh& TerrainMesh() { return mesh; }
    PolyShape& Outlines() { return outlines; }
    // Height of the surface under (p.x, p.y) in the object's frame; 0 where no face lies under it.
    float GetSurfaceHeight(const Point3& p) const;

    // --- Surface and mapping commands (land_object_surface.cpp) ---
    // "Generate Surface": builds the terrain through the object's node and lays its mappings. A
    // failed build, or memory running short on the way, leaves the mesh, the strip outlines and
    // the face index as they were.
    void GenerateSurface();
    // Rebuilds the strip outlines alone, through the node's transform at time 0.
    void BuildUVWOutlines();
    // Lays the mappings again on the stored mesh through the node's transform at time t.
    void UpdateUVWMapping(TimeValue t);

    float iconSize = 100.0f;

private:
    // The node that shows this object in the scene open in the panel; null when none does.
    INode* FindOwnNode();
    // Puts the new mesh, its outlines and its index in place of the stored ones; false (nothing
    // changed) when the index could not be had.
    bool TakeSurface(Mesh& newMesh, PolyShape& newOutlines, MeshFaceIndex& index);

    IParamBlock2* pblock = nullptr;
    PolyShape outlines;
    Mesh mesh;
    // Declared after the mesh so that it is destroyed before it.
    MeshFaceIndex faceIndex;
};

// The first node, depth first from start, that is selected and references obj; null if none.
INode* FindNodeForObject(INode* start, Object* obj);
