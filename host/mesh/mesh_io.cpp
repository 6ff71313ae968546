// The mesh's own serialisation: one chunk per array, each array written and read in one piece.
//   0x3001 vertices        Point3 × numVerts
//   0x3002 faces           Face × numFaces (3 corners, smoothing groups, flags with the material ID)
//   0x3003 map count       int32
//   0x3004 map channel     sub-chunks: 0x3010 channel index (int32), 0x3011 vertices, 0x3012 faces
//   0x3005-0x3007          vertex, face and edge selection: int32 bit count, then 64-bit words
//   0x3008 selection level DWORD
// Unknown chunks are skipped, so later additions stay readable by this loader.
#include <algorithm>
#include <bit>
#include <cstdint>
#include "chunk_helpers.h"
#include "finite_values.h"
#include "mesh.h"

namespace {
enum : USHORT {
    kVertsChunk = 0x3001,
    kFacesChunk = 0x3002,
    kMapCountChunk = 0x3003,
    kMapChunk = 0x3004,
    kVertSelChunk = 0x3005,
    kFaceSelChunk = 0x3006,
    kEdgeSelChunk = 0x3007,
    kSelLevelChunk = 0x3008,
    kMapIndexChunk = 0x3010,
    kMapVertsChunk = 0x3011,
    kMapFacesChunk = 0x3012,
};

static_assert(sizeof(Point3) == 12 && sizeof(Face) == 20 && sizeof(TVFace) == 12, "arrays are stored as laid out");

IOResult writeBits(ISave* isave, USHORT id, const BitArray& bits) {
    isave->BeginChunk(id);
    std::int32_t size = bits.GetSize();
    IOResult res = WriteBytes(isave, &size, sizeof size);
    if (res == IO_OK) res = WriteBytes(isave, bits.Words().data(), bits.Words().size() * sizeof(std::uint64_t));
    isave->EndChunk();
    return res;
}

bool readBits(ILoad* iload, BitArray& bits) {
    std::int32_t size = 0;
    std::vector<std::uint64_t> words;
    if (!ReadValue(iload, size) || size < 0 || !ReadArray(iload, words, sizeof size)) return false;
    if (words.size() != (static_cast<std::size_t>(size) + 63) / 64) return false;
    bits.SetSize(size);
    // Selections are mostly sparse: only the set bits cost anything.
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::uint64_t word = words[w]; word; word &= word - 1) {
            std::size_t i = w * 64 + std::countr_zero(word);
            if (i >= static_cast<std::size_t>(size)) return false;
            bits.Set(static_cast<int>(i));
        }
    return true;
}

// True when every corner of every face is below limit; Corners gives a face's three indices.
template <class FaceT, class Corners>
bool cornersBelow(const std::vector<FaceT>& faces, int limit, Corners corners) {
    // One pass without early exit: the loop stays branch-free and vectorises.
    DWORD worst = 0;
    for (const FaceT& f : faces) {
        const DWORD* c = corners(f);
        worst = std::max({worst, c[0], c[1], c[2]});
    }
    return faces.empty() || worst < static_cast<DWORD>(limit);
}
}  // namespace

IOResult Mesh::Save(ISave* isave) const {
    IOResult res = WriteArrayChunk(isave, kVertsChunk, vertStore.data(), vertStore.size());
    if (res == IO_OK) res = WriteArrayChunk(isave, kFacesChunk, faceStore.data(), faceStore.size());
    std::int32_t mapCount = getNumMaps();
    if (res == IO_OK) res = WriteArrayChunk(isave, kMapCountChunk, &mapCount, 1);
    for (std::int32_t mp = 0; res == IO_OK && mp < mapCount; ++mp) {
        const MeshMap& map = maps[mp];
        if (!map.IsUsed()) continue;
        isave->BeginChunk(kMapChunk);
        res = WriteArrayChunk(isave, kMapIndexChunk, &mp, 1);
        if (res == IO_OK) res = WriteArrayChunk(isave, kMapVertsChunk, map.verts.data(), map.verts.size());
        if (res == IO_OK) res = WriteArrayChunk(isave, kMapFacesChunk, map.faces.data(), map.faces.size());
        isave->EndChunk();
    }
    if (res == IO_OK) res = writeBits(isave, kVertSelChunk, vertSel);
    if (res == IO_OK) res = writeBits(isave, kFaceSelChunk, faceSel);
    if (res == IO_OK) res = writeBits(isave, kEdgeSelChunk, edgeSel);
    if (res == IO_OK) res = WriteArrayChunk(isave, kSelLevelChunk, &selLevel, 1);
    return res;
}

IOResult Mesh::Load(ILoad* iload) {
    Init();
    auto readMap = [&]() {
        std::int32_t index = -1;
        MeshMap map;
        bool ok = ReadChunks(iload, [&](USHORT id) {
            switch (id) {
            case kMapIndexChunk: return ReadValue(iload, index);
            case kMapVertsChunk: return ReadArray(iload, map.verts);
            case kMapFacesChunk: return ReadArray(iload, map.faces);
            default: return true;
            }
        });
        if (!ok || index < 0 || index >= MAX_MESHMAPS) return false;
        if (index >= getNumMaps()) setNumMaps(index + 1, TRUE);
        MeshMap& target = maps[index];
        target.used = true;
        target.verts.swap(map.verts);
        target.faces.swap(map.faces);
        target.sync();
        return true;
    };
    bool ok = ReadChunks(iload, [&](USHORT id) {
        switch (id) {
        case kVertsChunk: return ReadArray(iload, vertStore);
        case kFacesChunk: return ReadArray(iload, faceStore);
        case kMapCountChunk: {
            std::int32_t count = 0;
            if (!ReadValue(iload, count) || count < 0 || count > MAX_MESHMAPS) return false;
            setNumMaps(std::max<int>(count, getNumMaps()), TRUE);
            return true;
        }
        case kMapChunk: return readMap();
        case kVertSelChunk: return readBits(iload, vertSel);
        case kFaceSelChunk: return readBits(iload, faceSel);
        case kEdgeSelChunk: return readBits(iload, edgeSel);
        case kSelLevelChunk: return ReadValue(iload, selLevel);
        default: return true;
        }
    });
    sync();
    // Every corner must name a vertex that exists, on the mesh and on each map channel, and every
    // vertex must be somewhere.
    ok = ok && AllFinite(vertStore) && cornersBelow(faceStore, numVerts, [](const Face& f) { return f.v; });
    for (const MeshMap& map : maps)
        ok = ok && (!map.IsUsed() || (map.fnum == numFaces && AllFinite(map.verts) &&
                                      cornersBelow(map.faces, map.vnum, [](const TVFace& f) { return f.t; })));
    if (!ok) {
        Init();
        return IO_ERROR;
    }
    syncDependentSizes();
    InvalidateGeomCache();
    return IO_OK;
}
