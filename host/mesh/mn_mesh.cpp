#include "mn_mesh.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include "edge_pairing.h"
#include "uvw_mapper.h"

MNMesh::MNMesh(const Mesh& from) {
    AddTri(from);
    FillInMesh();
}

void MNMesh::Init() {
    Clear();
    ClearAllFlags();
}

void MNMesh::Clear() {
    verts.clear();
    edges.clear();
    faces.clear();
    maps.clear();
    filledIn = false;
}

void MNMesh::SetMapNum(int n) {
    if (n < 0 || n > MAX_MESHMAPS) return;
    std::size_t old = maps.size();
    maps.resize(n);
    for (std::size_t mp = old; mp < maps.size(); ++mp) maps[mp].SetFlag(MN_DEAD);
}

void MNMesh::InitMap(int mp) {
    if (mp < 0 || mp >= MAX_MESHMAPS) return;
    if (mp >= MNum()) SetMapNum(mp + 1);
    MNMap& map = maps[mp];
    map.ClearFlag(MN_DEAD);
    map.v.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) map.v[i] = mp == 0 ? UVVert(1.0f, 1.0f, 1.0f) : verts[i].p;
    map.f.resize(faces.size());
    // Assigned in place, so starting a live channel afresh keeps its faces' storage.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        map.f[i].deg = faces[i].deg;
        map.f[i].tv.assign(faces[i].vtx.begin(), faces[i].vtx.end());
    }
}

void MNMesh::ClearMap(int mp) {
    if (mp < 0 || mp >= MNum()) return;
    maps[mp] = MNMap();
    maps[mp].SetFlag(MN_DEAD);
}

void MNMesh::AddTri(const Mesh& from) {
    const int vertBase = VNum(), faceBase = FNum();
    verts.resize(vertBase + from.numVerts);
    for (int i = 0; i < from.numVerts; ++i) {
        verts[vertBase + i].p = from.verts[i];
        verts[vertBase + i].SetFlag(MN_SEL, i < from.vertSel.GetSize() && from.vertSel[i]);
    }
    faces.resize(faceBase + from.numFaces);
    for (int i = 0; i < from.numFaces; ++i) {
        const Face& tri = from.faces[i];
        MNFace& face = faces[faceBase + i];
        face.deg = 3;
        face.vtx = {int(tri.v[0]) + vertBase, int(tri.v[1]) + vertBase, int(tri.v[2]) + vertBase};
        face.edg.assign(3, -1);
        face.visedg = tri.flags & EDGE_ALL;
        face.edgsel = 0;
        for (int j = 0; j < 3; ++j) {
            int bit = 3 * i + j;
            if (bit < from.edgeSel.GetSize() && from.edgeSel[bit]) face.edgsel |= 1u << j;
        }
        face.smGroup = tri.smGroup;
        face.material = tri.getMatID();
        face.flags = (i < from.faceSel.GetSize() && from.faceSel[i]) ? MN_SEL : 0;
    }
    // Every live channel keeps one map face per face: a channel only one side has gets faces on
    // the other side's triangles that use a single map vertex at the origin.
    SetMapNum(std::max(MNum(), from.getNumMaps()));
    for (int mp = 0; mp < MNum(); ++mp) {
        MNMap& map = maps[mp];
        bool mine = !map.GetFlag(MN_DEAD), theirs = from.mapSupport(mp);
        if (!mine && !theirs) continue;
        if (!mine) {
            map.ClearFlag(MN_DEAD);
            map.v.assign(faceBase ? 1 : 0, UVVert());
            map.f.assign(faceBase, MNMapFace{3, {0, 0, 0}});
        }
        int mapVertBase = map.VNum();
        if (theirs) {
            const MeshMap& source = from.Map(mp);
            map.v.insert(map.v.end(), source.tv, source.tv + source.vnum);
            map.f.reserve(map.f.size() + from.numFaces);
            for (int i = 0; i < from.numFaces; ++i) {
                const TVFace& tf = source.tf[i];
                map.f.push_back({3, {int(tf.t[0]) + mapVertBase, int(tf.t[1]) + mapVertBase, int(tf.t[2]) + mapVertBase}});
            }
        } else {
            map.v.push_back(UVVert());
            map.f.resize(FNum(), MNMapFace{3, {mapVertBase, mapVertBase, mapVertBase}});
        }
    }
    edges.clear();
    filledIn = false;
}

void MNMesh::FillInMesh() {
    std::vector<FaceSide> sides;
    sides.reserve(3 * faces.size());
    for (int f = 0; f < FNum(); ++f) {
        MNFace& face = faces[f];
        face.edg.assign(face.deg, -1);
        if (face.GetFlag(MN_DEAD)) continue;
        for (int j = 0; j < face.deg; ++j) sides.push_back({face.vtx[j], face.vtx[(j + 1) % face.deg], f, j});
    }
    std::vector<int> sideEdge;
    std::vector<PairedEdge> paired = PairFaceSides(sides, VNum(), true, sideEdge);
    edges.assign(paired.size(), MNEdge());
    for (std::size_t e = 0; e < paired.size(); ++e) {
        const PairedEdge& p = paired[e];
        MNEdge& edge = edges[e];
        edge.v1 = p.v0;
        edge.v2 = p.v1;
        edge.f1 = p.f0;
        edge.f2 = p.f1;
        edge.SetFlag(MN_EDGE_INVIS);
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const FaceSide& s = sides[i];
        int e = sideEdge[i];
        if (e < 0) continue;
        MNFace& face = faces[s.face];
        face.edg[s.side] = e;
        if (face.edgsel & (1u << s.side)) edges[e].SetFlag(MN_SEL);
        if (face.visedg & (1u << s.side)) edges[e].ClearFlag(MN_EDGE_INVIS);
    }
    filledIn = true;
}

namespace {
// The loops below reach faces and edges by index, scattered over arrays far larger than the cache:
// each asks for what it reaches this many steps ahead, so the loads overlap.
constexpr int kReadAhead = 8;

// A sweep over every face's flag word gathers the faces it keeps this many at a time.
constexpr int kSweepBlock = 256;

void PrefetchRead(const void* p) { __builtin_prefetch(p); }

// Union-find over face corners.
class CornerSets {
public:
    explicit CornerSets(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int Find(int c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    }
    void Join(int a, int b) { parent[Find(a)] = Find(b); }

private:
    std::vector<int> parent;
};

int cornerAt(const MNFace& face, int v) {
    for (int j = 0; j < face.deg; ++j)
        if (face.vtx[j] == v) return j;
    return -1;
}
}  // namespace

bool MNMesh::SplitFlaggedEdges(DWORD flag) {
    if (!filledIn) FillInMesh();
    std::vector<int> cornerBase(faces.size() + 1, 0);
    for (std::size_t f = 0; f < faces.size(); ++f) cornerBase[f + 1] = cornerBase[f] + faces[f].deg;

    // Corners at one vertex stay together when an uncut edge joins their faces.
    CornerSets sets(cornerBase.back());
    bool anyCut = false;
    const int edgeCount = ENum();
    for (int i = 0; i < edgeCount; ++i) {
        if (i + kReadAhead < edgeCount && edges[i + kReadAhead].f2 >= 0) PrefetchRead(&faces[edges[i + kReadAhead].f2]);
        const MNEdge& e = edges[i];
        if (e.f1 < 0 || e.f2 < 0) continue;
        if (e.GetFlag(flag)) {
            anyCut = true;
            continue;
        }
        for (int v : {e.v1, e.v2})
            sets.Join(cornerBase[e.f1] + cornerAt(faces[e.f1], v), cornerBase[e.f2] + cornerAt(faces[e.f2], v));
    }
    if (!anyCut) return false;

    // Each group of corners after the first at a vertex gets a copy of the vertex.
    std::vector<int> groupVertex(cornerBase.back(), -1);
    std::vector<char> vertexTaken(verts.size(), 0);
    std::vector<int> newCorner(cornerBase.back());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (int j = 0; j < faces[f].deg; ++j) {
            int v = faces[f].vtx[j], root = sets.Find(cornerBase[f] + j);
            if (groupVertex[root] < 0) {
                if (!vertexTaken[v]) {
                    vertexTaken[v] = 1;
                    groupVertex[root] = v;
                } else {
                    groupVertex[root] = VNum();
                    verts.push_back(verts[v]);
                }
            }
            newCorner[cornerBase[f] + j] = groupVertex[root];
        }
    }

    // Cut edges become two open edges, one per face, each keeping the flags; every edge takes its
    // ends from its faces' new corners.
    const int oldEdgeCount = ENum();
    for (int e = 0; e < oldEdgeCount; ++e) {
        MNEdge edge = edges[e];
        if (edge.f1 < 0) continue;
        const MNFace& face1 = faces[edge.f1];
        edges[e].v1 = newCorner[cornerBase[edge.f1] + cornerAt(face1, edge.v1)];
        edges[e].v2 = newCorner[cornerBase[edge.f1] + cornerAt(face1, edge.v2)];
        if (edge.f2 < 0 || !edge.GetFlag(flag)) continue;
        MNFace& face2 = faces[edge.f2];
        MNEdge half = edge;
        half.f1 = edge.f2;
        half.f2 = -1;
        half.v1 = newCorner[cornerBase[edge.f2] + cornerAt(face2, edge.v2)];
        half.v2 = newCorner[cornerBase[edge.f2] + cornerAt(face2, edge.v1)];
        for (int& side : face2.edg)
            if (side == e) side = ENum();
        edges[e].f2 = -1;
        edges.push_back(half);
    }
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int j = 0; j < faces[f].deg; ++j) faces[f].vtx[j] = newCorner[cornerBase[f] + j];
    return true;
}

void MNMesh::OutToTri(Mesh& tmesh) {
    std::vector<int> newVert(verts.size(), -1);
    int liveVerts = 0;
    for (std::size_t v = 0; v < verts.size(); ++v)
        if (!verts[v].GetFlag(MN_DEAD)) newVert[v] = liveVerts++;
    // Each live face becomes a fan of triangles from its first corner.
    int triCount = 0;
    for (const MNFace& face : faces)
        if (!face.GetFlag(MN_DEAD) && face.deg >= 3) triCount += face.deg - 2;

    DWORD selLevel = tmesh.selLevel;
    tmesh.Init();
    tmesh.selLevel = selLevel;
    tmesh.setNumVerts(liveVerts);
    for (std::size_t v = 0; v < verts.size(); ++v) {
        if (newVert[v] < 0) continue;
        tmesh.verts[newVert[v]] = verts[v].p;
        if (verts[v].GetFlag(MN_SEL)) tmesh.vertSel.Set(newVert[v]);
    }
    for (int mp = 0; mp < MNum(); ++mp) {
        if (maps[mp].GetFlag(MN_DEAD)) continue;
        tmesh.setMapSupport(mp);
        tmesh.setNumMapVerts(mp, maps[mp].VNum());
        std::copy(maps[mp].v.begin(), maps[mp].v.end(), tmesh.mapVerts(mp));
    }
    tmesh.setNumFaces(triCount);
    // The live channels with the triangle mesh's faces for them, looked up once.
    std::vector<std::pair<const MNMap*, TVFace*>> liveMaps;
    for (int mp = 0; mp < MNum(); ++mp)
        if (!maps[mp].GetFlag(MN_DEAD)) liveMaps.emplace_back(&maps[mp], tmesh.mapFaces(mp));
    int t = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (f + kReadAhead < faces.size())
            for (int e : faces[f + kReadAhead].edg)
                if (e >= 0) PrefetchRead(&edges[e]);
        const MNFace& face = faces[f];
        if (face.GetFlag(MN_DEAD) || face.deg < 3) continue;
        for (int k = 1; k + 1 < face.deg; ++k, ++t) {
            // Triangle sides: (0,k) is a face side only for k = 1, (k,k+1) always is, (k+1,0) only
            // for the last triangle; the diagonals are hidden and unselected.
            const int corner[3] = {0, k, k + 1};
            const int faceSide[3] = {k == 1 ? 0 : -1, k, k + 2 == face.deg ? face.deg - 1 : -1};
            Face& tri = tmesh.faces[t];
            tri.setVerts(newVert[face.vtx[0]], newVert[face.vtx[k]], newVert[face.vtx[k + 1]]);
            tri.setSmGroup(face.smGroup);
            tri.setMatID(face.material);
            for (int j = 0; j < 3; ++j) {
                int side = faceSide[j];
                if (side < 0) continue;
                int e = side < static_cast<int>(face.edg.size()) ? face.edg[side] : -1;
                bool visible = e >= 0 ? !edges[e].GetFlag(MN_EDGE_INVIS) : (face.visedg >> side) & 1;
                bool selected = e >= 0 ? edges[e].GetFlag(MN_SEL) : (face.edgsel >> side) & 1;
                tri.setEdgeVis(j, visible);
                if (selected) tmesh.edgeSel.Set(3 * t + j);
            }
            if (face.GetFlag(MN_SEL)) tmesh.faceSel.Set(t);
            for (const auto& [map, mapFaces] : liveMaps) {
                const MNMapFace& mf = map->f[f];
                mapFaces[t].setTVerts(mf.tv[corner[0]], mf.tv[corner[1]], mf.tv[corner[2]]);
            }
        }
    }
    tmesh.InvalidateGeomCache();
}

Point3 MNMesh::GetFaceNormal(int face, bool normalize) {
    const MNFace& f = faces[face];
    Point3 sum;
    for (int k = 1; k + 1 < f.deg; ++k) sum += (P(f.vtx[k]) - P(f.vtx[0])) ^ (P(f.vtx[k + 1]) - P(f.vtx[0]));
    return normalize ? Normalize(sum) : sum;
}

void MNMesh::SetVertColor(UVVert colour, int mp, DWORD flag) {
    if (mp < 0 || mp >= MNum() || maps[mp].GetFlag(MN_DEAD)) return;
    MNMap& map = maps[mp];
    for (std::size_t f = 0; f < faces.size() && f < map.f.size(); ++f) {
        if (faces[f].GetFlag(MN_DEAD)) continue;
        for (int j = 0; j < faces[f].deg; ++j)
            if (verts[faces[f].vtx[j]].GetFlag(flag)) map.v[map.f[f].tv[j]] = colour;
    }
}

int MNMesh::PropegateComponentFlags(int slTo, DWORD flTo, int slFrom, DWORD flFrom, bool ampersand, bool set) {
    auto component = [&](int level, int i) -> FlagUser* {
        switch (level) {
        case MNM_SL_VERTEX: return &verts[i];
        case MNM_SL_EDGE: return &edges[i];
        case MNM_SL_FACE: return &faces[i];
        default: return nullptr;
        }
    };
    auto count = [&](int level) {
        return level == MNM_SL_VERTEX ? VNum() : level == MNM_SL_EDGE ? ENum() : level == MNM_SL_FACE ? FNum() : 0;
    };
    auto carries = [&](int i) { return component(slFrom, i)->GetFlag(flFrom); };
    // For every target, how many related sources it has and how many of them carry the flag.
    std::vector<int> related(count(slTo), 0), carrying(count(slTo), 0);
    auto relate = [&](int to, int from) {
        if (to < 0 || from < 0) return;
        ++related[to];
        if (carries(from)) ++carrying[to];
    };
    // A component is related to itself on its own level and to nothing else there; the walks over
    // faces and edges relate components of different levels.
    if (slTo == slFrom) {
        for (int i = 0; i < count(slTo); ++i) relate(i, i);
    } else {
        for (int f = 0; f < FNum(); ++f) {
            const MNFace& face = faces[f];
            for (int j = 0; j < face.deg; ++j) {
                int v = face.vtx[j], e = j < static_cast<int>(face.edg.size()) ? face.edg[j] : -1;
                if (slTo == MNM_SL_FACE && slFrom == MNM_SL_VERTEX) relate(f, v);
                if (slTo == MNM_SL_VERTEX && slFrom == MNM_SL_FACE) relate(v, f);
                if (slTo == MNM_SL_FACE && slFrom == MNM_SL_EDGE) relate(f, e);
                if (slTo == MNM_SL_EDGE && slFrom == MNM_SL_FACE) relate(e, f);
            }
        }
        for (int e = 0; e < ENum(); ++e) {
            const MNEdge& edge = edges[e];
            for (int v : {edge.v1, edge.v2}) {
                if (slTo == MNM_SL_EDGE && slFrom == MNM_SL_VERTEX) relate(e, v);
                if (slTo == MNM_SL_VERTEX && slFrom == MNM_SL_EDGE) relate(v, e);
            }
        }
    }
    int changed = 0;
    for (int i = 0; i < count(slTo); ++i) {
        bool hit = ampersand ? (related[i] > 0 && carrying[i] == related[i]) : carrying[i] > 0;
        if (!hit) continue;
        FlagUser* target = component(slTo, i);
        DWORD before = target->flags;
        target->SetFlag(flTo, set);
        if (target->flags != before) ++changed;
    }
    return changed;
}

void MNMesh::ApplyMapper(const UVWMapper& mapper, int channel, BOOL useSel) {
    if (channel < 0 || channel >= MAX_MESHMAPS) return;
    if (channel >= MNum() || maps[channel].GetFlag(MN_DEAD)) InitMap(channel);
    MNMap& map = maps[channel];
    if (!useSel) map.v.clear();
    // The faces mapped and, in vertex order, the vertices they use, one new map vertex each: a call
    // on a few selected faces of a large mesh touches little beyond them.
    // The sweep over every face reads one flag word a face and nothing else, so that it runs at the
    // speed the faces stream in.
    std::vector<int> mapped, used;
    const MNFace* face = faces.data();
    const int faceCount = FNum();
    const DWORD mask = useSel ? MN_DEAD | MN_SEL : MN_DEAD;
    const DWORD wanted = useSel ? MN_SEL : 0;
    // Each face's index is written and kept only when it counts, so the sweep takes no branch a face.
    int hits[kSweepBlock];
    for (int base = 0; base < faceCount; base += kSweepBlock) {
        const int end = std::min(faceCount, base + kSweepBlock);
        int n = 0;
        for (int f = base; f < end; ++f) {
            hits[n] = f;
            n += (face[f].flags & mask) == wanted;
        }
        mapped.insert(mapped.end(), hits, hits + n);
    }
    for (int f : mapped) used.insert(used.end(), face[f].vtx.begin(), face[f].vtx.end());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    const int first = map.VNum();
    for (int v : used) map.v.push_back(mapper.MapPoint(verts[v].p));
    for (int f : mapped) {
        const MNFace& face = faces[f];
        MNMapFace& mapFace = map.f[f];
        mapFace.deg = face.deg;
        mapFace.tv.resize(face.deg);
        for (int j = 0; j < face.deg; ++j) {
            const auto at = std::lower_bound(used.begin(), used.end(), face.vtx[j]);
            mapFace.tv[j] = first + static_cast<int>(at - used.begin());
        }
    }
}
