#pragma once
// Helpers of the stand-in for objects that keep arrays in chunks: an array goes out in one write
// and comes back in one read, its length taken from the chunk's length.
#include <limits>
#include <type_traits>
#include <vector>
#include "chunk_io.h"

// Writes n bytes; IO_ERROR when they do not fit a chunk or the saver refuses them.
inline IOResult WriteBytes(ISave* isave, const void* data, std::size_t n) {
    if (n > std::numeric_limits<ULONG>::max()) return IO_ERROR;
    ULONG written = 0;
    if (isave->Write(data, static_cast<ULONG>(n), &written) != IO_OK || written != n) return IO_ERROR;
    return IO_OK;
}

// One chunk holding count values of T.
template <class T>
IOResult WriteArrayChunk(ISave* isave, USHORT id, const T* data, std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    isave->BeginChunk(id);
    IOResult res = WriteBytes(isave, data, count * sizeof(T));
    isave->EndChunk();
    return res;
}

template <class T>
bool ReadValue(ILoad* iload, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    ULONG got = 0;
    return iload->Read(&value, sizeof value, &got) == IO_OK && got == sizeof value;
}

// What is left of the open chunk after its first `skip` bytes, as an array of T; false when
// that is no whole number of them.
template <class T>
bool ReadArray(ILoad* iload, std::vector<T>& out, ULONG skip = 0) {
    static_assert(std::is_trivially_copyable_v<T>);
    ULONG length = iload->CurChunkLength();
    if (length < skip || (length - skip) % sizeof(T)) return false;
    out.resize((length - skip) / sizeof(T));
    if (out.empty()) return true;
    ULONG bytes = static_cast<ULONG>(out.size() * sizeof(T)), got = 0;
    return iload->Read(out.data(), bytes, &got) == IO_OK && got == bytes;
}

// Calls readOne(id) for every chunk inside the open one (or the stream's top), closing each
// after; false on a damaged chunk or when readOne refuses one.
template <class ReadOne>
bool ReadChunks(ILoad* iload, ReadOne readOne) {
    for (;;) {
        IOResult res = iload->OpenChunk();
        if (res == IO_END) return true;
        if (res != IO_OK) return false;
        bool ok = readOne(iload->CurChunkID());
        if (iload->CloseChunk() != IO_OK || !ok) return false;
    }
}
