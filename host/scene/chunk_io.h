#pragma once
// Chunked binary I/O of scene files. A chunk is a 16-bit ID, a 32-bit payload length and the
// payload; a payload may itself be a sequence of chunks. Integers are stored little-endian, as
// the machines we run on store them. The stand-in keeps a whole stream in memory: MemorySave
// builds it, MemoryLoad reads it and refuses a truncated or damaged stream with IO_ERROR.
#include <cstddef>
#include <utility>
#include <vector>
#include "host_types.h"
#include "io_result.h"

class ISave {
public:
    virtual ~ISave() = default;
    // Starts a chunk inside the chunk open now (or at the top of the stream).
    virtual void BeginChunk(USHORT id) = 0;
    // Ends the innermost open chunk; an EndChunk with no open chunk is ignored.
    virtual void EndChunk() = 0;
    // ID of the innermost open chunk, 0 when none is open.
    virtual USHORT CurChunkID() = 0;
    virtual IOResult Write(const void* buf, ULONG nbytes, ULONG* nwrit) = 0;
};

class ILoad;

// Work an object asks for once the whole stream it came from is loaded and every reference read
// from it is in place, such as reordering what the references are numbered by.
class PostLoadCallback {
public:
    virtual ~PostLoadCallback() = default;
    virtual void proc(ILoad* iload) = 0;
};

class ILoad {
public:
    virtual ~ILoad() = default;
    // Opens the next chunk inside the current one: IO_OK, IO_END when the current chunk (or the
    // stream) holds no more, IO_ERROR when the header is cut off or claims more than is left.
    virtual IOResult OpenChunk() = 0;
    // ID of the innermost open chunk, 0 when none is open.
    virtual USHORT CurChunkID() = 0;
    // Payload length in bytes of the innermost open chunk, 0 when none is open.
    virtual ULONG CurChunkLength() = 0;
    // ID of the chunk OpenChunk would open next, 0 when there is none or it is damaged.
    virtual USHORT PeekNextChunkID() = 0;
    // Skips what is left of the innermost open chunk and closes it.
    virtual IOResult CloseChunk() = 0;
    // Reads exactly nbytes from the open chunk, or nothing (nread 0, IO_ERROR) when fewer are left.
    virtual IOResult Read(void* buf, ULONG nbytes, ULONG* nread) = 0;
    // Asks for cb->proc once every reference is set; the caller keeps cb alive until then. A load
    // that fails calls none, nor those of the objects it releases unused.
    virtual void RegisterPostLoadCallback(PostLoadCallback* cb) = 0;
};

class MemorySave : public ISave {
public:
    void BeginChunk(USHORT id) override;
    void EndChunk() override;
    USHORT CurChunkID() override;
    IOResult Write(const void* buf, ULONG nbytes, ULONG* nwrit) override;

    // The stream so far; complete once every chunk has ended.
    const std::vector<unsigned char>& Bytes() const { return bytes; }
    bool AllChunksEnded() const { return open.empty(); }

private:
    struct OpenChunkInfo {
        USHORT id;
        std::size_t headerAt;
    };
    std::vector<unsigned char> bytes;
    std::vector<OpenChunkInfo> open;
};

class MemoryLoad : public ILoad {
public:
    // Reads the bytes in place; they must outlive the loader.
    MemoryLoad(const unsigned char* data, std::size_t size);
    explicit MemoryLoad(const std::vector<unsigned char>& data) : MemoryLoad(data.data(), data.size()) {}

    IOResult OpenChunk() override;
    USHORT CurChunkID() override;
    ULONG CurChunkLength() override;
    USHORT PeekNextChunkID() override;
    IOResult CloseChunk() override;
    IOResult Read(void* buf, ULONG nbytes, ULONG* nread) override;
    void RegisterPostLoadCallback(PostLoadCallback* cb) override { postLoad.push_back(cb); }

    // The callbacks registered since the last call, for the caller to run once it has set the
    // references; the loader forgets them.
    std::vector<PostLoadCallback*> TakePostLoadCallbacks() { return std::exchange(postLoad, {}); }
    // For a stream that carries no references: runs the callbacks registered so far.
    void RunPostLoadCallbacks() {
        for (PostLoadCallback* cb : TakePostLoadCallbacks()) cb->proc(this);
    }

private:
    struct OpenChunkInfo {
        USHORT id;
        std::size_t begin;
        std::size_t end;
    };
    std::size_t levelEnd() const { return open.empty() ? size : open.back().end; }
    // Reads the header at pos; false when it is cut off or its length overruns the current level.
    bool headerAt(std::size_t at, USHORT& id, std::size_t& payloadEnd) const;

    const unsigned char* data;
    std::size_t size;
    std::size_t pos = 0;
    std::vector<OpenChunkInfo> open;
    std::vector<PostLoadCallback*> postLoad;
};
