#pragma once
// How the stand-in's own materials and maps lay out their data: the base's data (name, G-buffer
// id) in one chunk, then chunks of their own, read back in any order, unknown ones skipped.
#include "chunk_helpers.h"
#include "mtl_base.h"

constexpr USHORT kMtlBaseChunk = 0x4000;

inline IOResult SaveMtlBaseChunk(ISave* isave, MtlBase& mtl) {
    isave->BeginChunk(kMtlBaseChunk);
    IOResult res = mtl.MtlBase::Save(isave);
    isave->EndChunk();
    return res;
}

// readOwn(id) reads one of the class's own chunks (true for an unknown one).
template <class ReadOwn>
IOResult LoadMtlChunks(ILoad* iload, MtlBase& mtl, ReadOwn readOwn) {
    bool ok = ReadChunks(iload, [&](USHORT id) {
        return id == kMtlBaseChunk ? mtl.MtlBase::Load(iload) == IO_OK : readOwn(id);
    });
    return ok ? IO_OK : IO_ERROR;
}
