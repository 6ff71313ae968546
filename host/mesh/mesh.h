#pragma once
// The host's triangle mesh: vertices, faces with corners, edge visibility, smoothing groups and
// material IDs, map channels with their own faces, vertex/face/edge selections and a bounding box.
// Serialised by Save/Load in a chunked binary form of our own (see mesh_io.cpp).
#include <vector>
#include "bit_array.h"
#include "box3.h"
#include "host_types.h"
#include "io_result.h"

class ISave;
class ILoad;
class UVWMapper;
class GraphicsWindow;
class Material;
class InterfaceServer;
struct HitRegion;
namespace MaxSDK::Graphics {
class RenderItemHandleArray;
class GenerateMeshRenderItemsContext;
}  // namespace MaxSDK::Graphics

using MtlID = unsigned short;
using UVVert = Point3;
using ChannelMask = ULONG;

// Parts of a mesh, as DeepCopy takes them. Material IDs live in the faces and travel with
// TOPO_CHANNEL; the channels the stand-in keeps no data for copy nothing.
constexpr ChannelMask TOPO_CHANNEL = 1 << 0;         // faces: corners, edge visibility, smoothing, material
constexpr ChannelMask GEOM_CHANNEL = 1 << 1;         // vertex positions
constexpr ChannelMask TEXMAP_CHANNEL = 1 << 2;       // map channels 1 and above
constexpr ChannelMask MTL_CHANNEL = 1 << 3;
constexpr ChannelMask SELECT_CHANNEL = 1 << 4;       // vertex, face and edge selections
constexpr ChannelMask SUBSEL_TYPE_CHANNEL = 1 << 5;  // selection level
constexpr ChannelMask DISP_ATTRIB_CHANNEL = 1 << 6;
constexpr ChannelMask VERTCOLOR_CHANNEL = 1 << 7;    // map channel 0
constexpr ChannelMask GFX_DATA_CHANNEL = 1 << 8;
constexpr ChannelMask DISP_APPROX_CHANNEL = 1 << 9;
constexpr ChannelMask EXTENSION_CHANNEL = 1 << 13;
constexpr ChannelMask ALL_CHANNELS = 0x23FF;

// Face flags: one visibility bit per edge (edge j runs from corner j to corner j + 1), the
// material ID in the upper half.
constexpr DWORD EDGE_A = 1 << 0;
constexpr DWORD EDGE_B = 1 << 1;
constexpr DWORD EDGE_C = 1 << 2;
constexpr DWORD EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;
constexpr int FACE_MATID_SHIFT = 16;
constexpr DWORD FACE_MATID_MASK = 0xFFFF;

// Selection levels.
constexpr DWORD MESH_OBJECT = 1 << 0;
constexpr DWORD MESH_VERTEX = 1 << 1;
constexpr DWORD MESH_FACE = 1 << 2;
constexpr DWORD MESH_EDGE = 1 << 3;

// Channels 0 (vertex colours) to 99.
constexpr int MAX_MESHMAPS = 100;

class Face {
public:
    DWORD v[3] = {0, 0, 0};
    DWORD smGroup = 0;
    DWORD flags = 0;

    void setVerts(int a, int b, int c) { v[0] = a; v[1] = b; v[2] = c; }
    void setVerts(const int* vrt) { setVerts(vrt[0], vrt[1], vrt[2]); }
    void setVert(int which, int val) { v[which] = val; }
    DWORD getVert(int which) const { return v[which]; }
    DWORD* getAllVerts() { return v; }
    void setEdgeVisFlags(int va, int vb, int vc) {
        flags = (flags & ~EDGE_ALL) | (va ? EDGE_A : 0) | (vb ? EDGE_B : 0) | (vc ? EDGE_C : 0);
    }
    void setEdgeVis(int edge, int visible) { visible ? flags |= (1u << edge) : flags &= ~(1u << edge); }
    int getEdgeVis(int edge) const { return (flags >> edge) & 1; }
    void setSmGroup(DWORD group) { smGroup = group; }
    DWORD getSmGroup() const { return smGroup; }
    void setMatID(MtlID id) { flags = (flags & ~(FACE_MATID_MASK << FACE_MATID_SHIFT)) | (DWORD(id) << FACE_MATID_SHIFT); }
    MtlID getMatID() const { return static_cast<MtlID>((flags >> FACE_MATID_SHIFT) & FACE_MATID_MASK); }
    bool operator==(const Face&) const = default;
};

// A face of a map channel: indices into the channel's own vertices, corner for corner.
class TVFace {
public:
    DWORD t[3] = {0, 0, 0};

    void setTVerts(int a, int b, int c) { t[0] = a; t[1] = b; t[2] = c; }
    DWORD getTVert(int corner) const { return t[corner]; }
    bool operator==(const TVFace&) const = default;
};

// One map channel: its vertices and one face per mesh face. tv, tf, vnum and fnum mirror the
// storage, as the host exposes them.
class MeshMap {
public:
    UVVert* tv = nullptr;
    TVFace* tf = nullptr;
    int vnum = 0;
    int fnum = 0;

    MeshMap() = default;
    MeshMap(const MeshMap& o) { *this = o; }
    MeshMap& operator=(const MeshMap& o);

    bool IsUsed() const { return used; }
    void setNumVerts(int n, BOOL keep = FALSE);
    void setNumFaces(int n, BOOL keep = FALSE);
    int getNumVerts() const { return vnum; }
    int getNumFaces() const { return fnum; }
    // Drops the channel's data and marks it unused.
    void Clear();

private:
    friend class Mesh;
    void sync();

    bool used = false;
    std::vector<UVVert> verts;
    std::vector<TVFace> faces;
};

class Mesh {
public:
    // The arrays as the host exposes them; they mirror the storage and follow every resize.
    int numVerts = 0;
    int numFaces = 0;
    Point3* verts = nullptr;
    Face* faces = nullptr;

    // Selections: one bit per vertex, per face and per face edge (3 × face + edge).
    BitArray vertSel;
    BitArray faceSel;
    BitArray edgeSel;
    DWORD selLevel = MESH_OBJECT;

    Mesh() = default;
    Mesh(const Mesh& o) { *this = o; }
    Mesh& operator=(const Mesh& o);
    // A move hands over the storage itself, so it cannot fail; the source is left empty.
    Mesh(Mesh&& o) noexcept { *this = std::move(o); }
    Mesh& operator=(Mesh&& o) noexcept;

    // Empties the mesh: no vertices, faces, maps or selections.
    void Init();
    // Resizes; with keep the surviving entries stay, otherwise all are reset. With synchSel the
    // selections follow the new counts.
    BOOL setNumVerts(int n, BOOL keep = FALSE, BOOL synchSel = TRUE);
    // Faces of every supported map channel follow the face count.
    BOOL setNumFaces(int n, BOOL keep = FALSE, BOOL synchSel = TRUE);
    int getNumVerts() const { return numVerts; }
    int getNumFaces() const { return numFaces; }
    void setVert(int i, const Point3& p) { verts[i] = p; }
    void setVert(int i, float x, float y, float z) { verts[i] = Point3(x, y, z); }
    Point3& getVert(int i) { return verts[i]; }
    Point3* getVertPtr(int i) { return verts + i; }
    MtlID getFaceMtlIndex(int f) const { return faces[f].getMatID(); }
    void setFaceMtlIndex(int f, MtlID id) { faces[f].setMatID(id); }

    // Map channels. Turning a channel on gives it one vertex (white on channel 0, the origin on
    // the others) that all faces use, until its owner writes better data.
    int getNumMaps() const { return static_cast<int>(maps.size()); }
    void setNumMaps(int n, BOOL keep = FALSE);
    BOOL mapSupport(int mp) const { return mp >= 0 && mp < getNumMaps() && maps[mp].IsUsed(); }
    void setMapSupport(int mp, BOOL support = TRUE);
    void setNumMapVerts(int mp, int n, BOOL keep = FALSE);
    int getNumMapVerts(int mp) const { return mapSupport(mp) ? maps[mp].vnum : 0; }
    UVVert* mapVerts(int mp) { return mapSupport(mp) ? maps[mp].tv : nullptr; }
    TVFace* mapFaces(int mp) { return mapSupport(mp) ? maps[mp].tf : nullptr; }
    MeshMap& Map(int mp) { return maps[mp]; }
    const MeshMap& Map(int mp) const { return maps[mp]; }

    // Gives channel `channel` the mapper's coordinates at the corners of every face, or only of the
    // selected faces with useSel (the others keep theirs); turns the channel on when it is off.
    void ApplyMapper(const UVWMapper& mapper, int channel = 1, BOOL useSel = FALSE);

    // Copies the parts named by the mask from `from`; the other parts stay, their sizes kept in
    // step with the copied vertex and face counts.
    void DeepCopy(const Mesh* from, ChannelMask channels);

    // The box around all vertices, through tm when given.
    void buildBoundingBox();
    Box3 getBoundingBox(const Matrix3* tm = nullptr);

    // Unit face normals and vertex normals; a vertex normal is the unit sum of the unit normals of
    // the faces that use the vertex (smoothing groups are not split apart). Built on first use
    // after a change when buildNormals was not called.
    void buildNormals();
    Point3& getNormal(int v);
    Point3& getFaceNormal(int f);

    void InvalidateGeomCache() { normalsValid = boxValid = false; }
    void InvalidateTopologyCache() { normalsValid = boxValid = false; }

    // Deletes the faces whose bit is set (map faces and selections follow). isoVert, when given,
    // gets the vertices that only the deleted faces used.
    void DeleteFaceSet(BitArray set, BitArray* isoVert = nullptr);
    // Deletes the vertices no face uses and renumbers the faces' corners.
    void DeleteIsoVerts();

    // Draws into the window: with GW_FLAT in its limits the faces filled in their materials'
    // colours (material ID modulo numMat), with GW_WIREFRAME the visible edges in its line colour.
    // With a damage rectangle rp, a face that lies wholly outside it is not drawn.
    void render(GraphicsWindow* gw, Material* ma, RECT* rp, int compFlags, int numMat = 1,
                InterfaceServer* i = nullptr);
    // Tests the faces (or, with GW_WIREFRAME in the limits, the visible edges) against the region;
    // true when one is hit. The window's hit code is left as the test set it.
    BOOL select(GraphicsWindow* gw, Material* ma, HitRegion* hr, int abortOnHit = FALSE, int numMat = 1);

#if HOST_RELEASE >= 2013
    // Replaces the items with one that shows the mesh as it is now in the hardware viewport.
    void GenerateRenderItems(MaxSDK::Graphics::RenderItemHandleArray& items,
                             const MaxSDK::Graphics::GenerateMeshRenderItemsContext& context);
#endif

    // Writes the mesh as a sequence of chunks into the chunk open now; Load reads them back from
    // the chunk open now and refuses a damaged sequence (IO_ERROR, the mesh left empty).
    IOResult Save(ISave* isave) const;
    IOResult Load(ILoad* iload);

private:
    void sync();
    // Selection sizes and map face counts follow the vertex and face counts.
    void syncDependentSizes();
    void removeFaces(const BitArray& set);

    std::vector<Point3> vertStore;
    std::vector<Face> faceStore;
    std::vector<MeshMap> maps;
    std::vector<Point3> faceNormals;
    std::vector<Point3> vertNormals;
    bool normalsValid = false;
    Box3 bdgBox;
    bool boxValid = false;
};
