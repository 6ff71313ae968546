/*
 * Mesh and map-channel data live in vectors, and every edit follows one order. First the vector is
 * resized, then sync makes the exposed pointer and count fields match it, and then selections and
 * map face counts are brought in line and the cached normals and box are dropped. Map channels
 * keep one map face per mesh face, so face edits touch every used channel. Normals and the box are
 * rebuilt on the next query.
 */
#include "mesh.h"

#include "mirrored_storage.h"
#include "uvw_mapper.h"

// Only the used flag and the two vectors are taken from o; sync then sets tv, tf, vnum and fnum
// from this map's own vectors.
MeshMap& MeshMap::operator=(const MeshMap& o) {
    used = o.used;
    verts = o.verts;
    faces = o.faces;
    sync();
    return *this;
}

void MeshMap::sync() {
    MirrorStorage(verts, tv, vnum);
    MirrorStorage(faces, tf, fnum);
}

void MeshMap::setNumVerts(int n, BOOL keep) {
    ResizeStorage(verts, n, keep);
    sync();
}

void MeshMap::setNumFaces(int n, BOOL keep) {
    ResizeStorage(faces, n, keep);
    sync();
}

void MeshMap::Clear() {
    used = false;
    verts = {};
    faces = {};
    sync();
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    vertStore = o.vertStore;
    faceStore = o.faceStore;
    maps = o.maps;
    vertSel = o.vertSel;
    faceSel = o.faceSel;
    edgeSel = o.edgeSel;
    selLevel = o.selLevel;
    faceNormals = o.faceNormals;
    vertNormals = o.vertNormals;
    normalsValid = o.normalsValid;
    bdgBox = o.bdgBox;
    boxValid = o.boxValid;
    sync();
    return *this;
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this == &o) return *this;
    vertStore = std::move(o.vertStore);
    faceStore = std::move(o.faceStore);
    maps = std::move(o.maps);
    vertSel = std::move(o.vertSel);
    faceSel = std::move(o.faceSel);
    edgeSel = std::move(o.edgeSel);
    selLevel = o.selLevel;
    faceNormals = std::move(o.faceNormals);
    vertNormals = std::move(o.vertNormals);
    normalsValid = o.normalsValid;
    bdgBox = o.bdgBox;
    boxValid = o.boxValid;
    sync();
    // Emptied member by member: Init itself moves an empty mesh in.
    o.vertStore.clear();
    o.faceStore.clear();
    o.maps.clear();
    o.vertSel = o.faceSel = o.edgeSel = BitArray();
    o.selLevel = MESH_OBJECT;
    o.faceNormals.clear();
    o.vertNormals.clear();
    o.normalsValid = o.boxValid = false;
    // The source's exposed pointers and counts are resynced so they match its now empty vectors.
    o.sync();
    return *this;
}

void Mesh::sync() {
    MirrorStorage(vertStore, verts, numVerts);
    MirrorStorage(faceStore, faces, numFaces);
}

void Mesh::Init() { *this = Mesh(); }

BOOL Mesh::setNumVerts(int n, BOOL keep, BOOL synchSel) {
    // A negative count returns FALSE with nothing changed. The vertex selection takes keep as its
    // save flag, so without keep all its bits are cleared.
    if (n < 0) return FALSE;
    ResizeStorage(vertStore, n, keep);
    sync();
    if (synchSel) vertSel.SetSize(n, keep);
    InvalidateGeomCache();
    return TRUE;
}

BOOL Mesh::setNumFaces(int n, BOOL keep, BOOL synchSel) {
    if (n < 0) return FALSE;
    ResizeStorage(faceStore, n, keep);
    sync();
    // Each used channel follows the face count. The edge selection holds three bits per face, so
    // 10 faces give 30 bits.
    for (auto& map : maps)
        if (map.IsUsed()) map.setNumFaces(n, keep);
    if (synchSel) {
        faceSel.SetSize(n, keep);
        edgeSel.SetSize(3 * n, keep);
    }
    InvalidateTopologyCache();
    return TRUE;
}

void Mesh::setNumMaps(int n, BOOL keep) {
    if (n < 0 || n > MAX_MESHMAPS) return;
    ResizeStorage(maps, n, keep);
}

void Mesh::setMapSupport(int mp, BOOL support) {
    if (mp < 0 || mp >= MAX_MESHMAPS) return;
    // Turning a channel off clears an existing channel's data but keeps the list length; a channel
    // past the end is already off.
    if (!support) {
        if (mp < getNumMaps()) maps[mp].Clear();
        return;
    }
    // The list grows with keep so the other channels survive, and a channel already in use keeps
    // its data.
    if (mp >= getNumMaps()) setNumMaps(mp + 1, TRUE);
    MeshMap& map = maps[mp];
    if (map.IsUsed()) return;
    map.used = true;
    map.setNumVerts(1);
    map.verts[0] = mp == 0 ? UVVert(1.0f, 1.0f, 1.0f) : UVVert();
    map.setNumFaces(numFaces);
}

void Mesh::setNumMapVerts(int mp, int n, BOOL keep) {
    if (!mapSupport(mp) || n < 0) return;
    maps[mp].setNumVerts(n, keep);
}

void Mesh::syncDependentSizes() {
    if (vertSel.GetSize() != numVerts) vertSel.SetSize(numVerts, 1);
    if (faceSel.GetSize() != numFaces) faceSel.SetSize(numFaces, 1);
    // Vertex and face selections must match their counts exactly, but the edge selection is only
    // grown: 4 faces need at least 12 bits, and a longer selection stays as it is.
    if (edgeSel.GetSize() < 3 * numFaces) edgeSel.SetSize(3 * numFaces, 1);
    for (auto& map : maps)
        if (map.IsUsed() && map.fnum != numFaces) map.setNumFaces(numFaces, TRUE);
}

void Mesh::DeepCopy(const Mesh* from, ChannelMask channels) {
    // A null source or a self-copy does nothing. The box comes with the vertices because it was
    // built from them.
    if (!from || from == this) return;
    if (channels & GEOM_CHANNEL) {
        vertStore = from->vertStore;
        bdgBox = from->bdgBox;
        boxValid = from->boxValid;
    }
    if (channels & TOPO_CHANNEL) faceStore = from->faceStore;
    if (channels & (TEXMAP_CHANNEL | VERTCOLOR_CHANNEL)) {
        // Channel 0 comes with the vertex colours, the others with the texture maps.
        std::vector<MeshMap> merged(std::max(maps.size(), from->maps.size()));
        // merged spans both lists. With 3 maps here, 5 in from and only TEXMAP_CHANNEL, slot 0
        // stays this mesh's and slots 1-4 come from from. With 5 maps here and 2 in from, slots
        // 2-4 end up unused.
        for (std::size_t mp = 0; mp < merged.size(); ++mp) {
            bool take = (mp == 0) ? (channels & VERTCOLOR_CHANNEL) : (channels & TEXMAP_CHANNEL);
            const auto& source = take ? from->maps : maps;
            if (mp < source.size()) merged[mp] = source[mp];
        }
        maps = std::move(merged);
    }
    if (channels & SELECT_CHANNEL) {
        vertSel = from->vertSel;
        faceSel = from->faceSel;
        edgeSel = from->edgeSel;
    }
    if (channels & SUBSEL_TYPE_CHANNEL) selLevel = from->selLevel;
    // sync runs first so the counts match the copied storage before selections and map faces are
    // fitted. Normals are always dropped; the box is kept only when copied with the vertices.
    sync();
    syncDependentSizes();
    normalsValid = false;
    if (!(channels & GEOM_CHANNEL)) boxValid = false;
}

void Mesh::buildBoundingBox() {
    bdgBox.Init();
    for (const Point3& p : vertStore) bdgBox += p;
    boxValid = true;
}

Box3 Mesh::getBoundingBox(const Matrix3* tm) {
    if (!tm) {
        if (!boxValid) buildBoundingBox();
        return bdgBox;
    }
    // With a transform, the box is built fresh from every transformed vertex and is not cached.
    // This gives a tighter box than transforming the cached box's corners.
    Box3 box;
    for (const Point3& p : vertStore) box += p * *tm;
    return box;
}

void Mesh::buildNormals() {
    faceNormals.assign(numFaces, Point3());
    vertNormals.assign(numVerts, Point3());
    for (int f = 0; f < numFaces; ++f) {
        const Face& face = faces[f];
        // A face with an out-of-range corner keeps a zero normal and adds nothing to any vertex.
        if (face.v[0] >= DWORD(numVerts) || face.v[1] >= DWORD(numVerts) || face.v[2] >= DWORD(numVerts)) continue;
        const Point3 &a = verts[face.v[0]], &b = verts[face.v[1]], &c = verts[face.v[2]];
        faceNormals[f] = Normalize((b - a) ^ (c - a));
        // Unit normals are summed, so each face counts the same whatever its area. A degenerate
        // face adds zero, and an unused vertex keeps a zero normal.
        for (DWORD v : face.v) vertNormals[v] += faceNormals[f];
    }
    for (Point3& n : vertNormals) n = Normalize(n);
    normalsValid = true;
}

Point3& Mesh::getNormal(int v) {
    if (!normalsValid) buildNormals();
    return vertNormals[v];
}

Point3& Mesh::getFaceNormal(int f) {
    if (!normalsValid) buildNormals();
    return faceNormals[f];
}

void Mesh::removeFaces(const BitArray& set) {
    int kept = 0;
    // The size comes from set's bit count, which assumes set is no longer than the face list;
    // DeleteFaceSet trims it first.
    BitArray newFaceSel(numFaces - set.NumberSet());
    BitArray newEdgeSel(3 * newFaceSel.GetSize());
    for (int f = 0; f < numFaces; ++f) {
        if (f < set.GetSize() && set[f]) continue;
        // kept never exceeds f, so the in-place copy overwrites only entries already read. With 5
        // faces and bits 1 and 3 set, faces 0, 2 and 4 become 0, 1 and 2, and face 4's edge bit 14
        // becomes bit 8.
        faceStore[kept] = faceStore[f];
        for (auto& map : maps)
            if (map.IsUsed()) map.faces[kept] = map.faces[f];
        if (f < faceSel.GetSize() && faceSel[f]) newFaceSel.Set(kept);
        for (int j = 0; j < 3; ++j)
            if (3 * f + j < edgeSel.GetSize() && edgeSel[3 * f + j]) newEdgeSel.Set(3 * kept + j);
        ++kept;
    }
    faceStore.resize(kept);
    for (auto& map : maps)
        if (map.IsUsed()) map.setNumFaces(kept, TRUE);
    faceSel = std::move(newFaceSel);
    edgeSel = std::move(newEdgeSel);
    sync();
    InvalidateTopologyCache();
}

// set is taken by value, so the trim below leaves the caller's copy unchanged.
void Mesh::DeleteFaceSet(BitArray set, BitArray* isoVert) {
    // Bits past the face count name no face.
    if (set.GetSize() > numFaces) set.SetSize(numFaces, 1);
    if (isoVert) {
        std::vector<char> usedBefore(numVerts, 0), usedAfter(numVerts, 0);
        for (int f = 0; f < numFaces; ++f)
            for (DWORD v : faces[f].v)
                if (v < DWORD(numVerts)) (f < set.GetSize() && set[f] ? usedBefore : usedAfter)[v] = 1;
        isoVert->SetSize(numVerts);
        for (int v = 0; v < numVerts; ++v)
            if (usedBefore[v] && !usedAfter[v]) isoVert->Set(v);
    }
    removeFaces(set);
}

void Mesh::DeleteIsoVerts() {
    std::vector<int> newIndex(numVerts, -1);
    // The first pass marks used vertices with 0, and the second numbers them in order. For
    // example, with vertex 1 of 4 unused, vertices 0, 2 and 3 become 0, 1 and 2.
    for (int f = 0; f < numFaces; ++f)
        for (DWORD v : faces[f].v)
            if (v < DWORD(numVerts)) newIndex[v] = 0;
    int kept = 0;
    BitArray newVertSel(numVerts);
    for (int v = 0; v < numVerts; ++v) {
        if (newIndex[v] < 0) continue;
        newIndex[v] = kept;
        vertStore[kept] = vertStore[v];
        if (v < vertSel.GetSize() && vertSel[v]) newVertSel.Set(kept);
        ++kept;
    }
    for (Face& face : faceStore)
        for (DWORD& v : face.v)
            if (v < DWORD(numVerts)) v = newIndex[v];
    vertStore.resize(kept);
    newVertSel.SetSize(kept, 1);
    vertSel = std::move(newVertSel);
    sync();
    InvalidateGeomCache();
}

void Mesh::ApplyMapper(const UVWMapper& mapper, int channel, BOOL useSel) {
    if (channel < 0 || channel >= MAX_MESHMAPS) return;
    setMapSupport(channel);
    MeshMap& map = maps[channel];
    auto taken = [&](int f) { return !useSel || (f < faceSel.GetSize() && faceSel[f]); };
    // Without useSel the channel's vertices are replaced. With useSel, new vertices are appended,
    // so unselected faces keep their indices into the old ones.
    if (!useSel) map.verts.clear();
    std::vector<char> used(numVerts, 0);
    for (int f = 0; f < numFaces; ++f)
        if (taken(f))
            for (DWORD v : faces[f].v) used[v] = 1;
    std::vector<int> index = AppendMappedVerts(mapper, used, [&](int v) { return verts[v]; }, map.verts);
    for (int f = 0; f < numFaces; ++f)
        if (taken(f)) map.faces[f].setTVerts(index[faces[f].v[0]], index[faces[f].v[1]], index[faces[f].v[2]]);
    map.sync();
}
