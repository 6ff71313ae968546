/*
 * Builds and reads a chunk stream held in one byte vector. Saving writes each header with a zero
 * length and patches the real length at the matching EndChunk, keeping a stack of open header
 * offsets. Loading keeps a stack of open chunk extents and checks every header and read against
 * the innermost one.
 */
#include "chunk_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
constexpr std::size_t kIdSize = sizeof(std::uint16_t);
constexpr std::size_t kLengthSize = sizeof(std::uint32_t);
constexpr std::size_t kHeaderSize = kIdSize + kLengthSize;
}  // namespace

void MemorySave::BeginChunk(USHORT id) {
    open.push_back({id, bytes.size()});
    std::uint16_t storedId = id;
    // Zero holds the length's place until EndChunk knows the payload, nested chunks included.
    std::uint32_t placeholder = 0;
    bytes.resize(bytes.size() + kHeaderSize);
    std::memcpy(bytes.data() + open.back().headerAt, &storedId, kIdSize);
    std::memcpy(bytes.data() + open.back().headerAt + kIdSize, &placeholder, kLengthSize);
}

void MemorySave::EndChunk() {
    if (open.empty()) return;
    std::size_t at = open.back().headerAt;
    open.pop_back();
    // A chunk longer than the length field can hold is written with the largest length; the
    // loader then refuses it rather than reading past it.
    std::size_t payload = bytes.size() - at - kHeaderSize;
    auto length = static_cast<std::uint32_t>(std::min<std::size_t>(payload, std::numeric_limits<std::uint32_t>::max()));
    std::memcpy(bytes.data() + at + kIdSize, &length, kLengthSize);
}

USHORT MemorySave::CurChunkID() { return open.empty() ? 0 : open.back().id; }

IOResult MemorySave::Write(const void* buf, ULONG nbytes, ULONG* nwrit) {
    if (nbytes) {
        auto* src = static_cast<const unsigned char*>(buf);
        bytes.insert(bytes.end(), src, src + nbytes);
    }
    if (nwrit) *nwrit = nbytes;
    return IO_OK;
}

MemoryLoad::MemoryLoad(const unsigned char* d, std::size_t n) : data(d), size(n) {}

bool MemoryLoad::headerAt(std::size_t at, USHORT& id, std::size_t& payloadEnd) const {
    std::size_t end = levelEnd();
    // Testing at > end first keeps end - at from wrapping; a header needs six bytes inside the
    // level.
    if (at > end || end - at < kHeaderSize) return false;
    std::uint16_t storedId;
    std::uint32_t length;
    std::memcpy(&storedId, data + at, kIdSize);
    std::memcpy(&length, data + at + kIdSize, kLengthSize);
    // Comparing against the bytes left, rather than adding to at, keeps payloadEnd inside the
    // enclosing chunk.
    if (length > end - at - kHeaderSize) return false;
    id = storedId;
    payloadEnd = at + kHeaderSize + length;
    return true;
}

IOResult MemoryLoad::OpenChunk() {
    // Only landing exactly on the level's end is a clean end; a stub shorter than a header gives
    // IO_ERROR.
    if (pos == levelEnd()) return IO_END;
    USHORT id;
    std::size_t end;
    if (!headerAt(pos, id, end)) return IO_ERROR;
    pos += kHeaderSize;
    open.push_back({id, pos, end});
    return IO_OK;
}

USHORT MemoryLoad::CurChunkID() { return open.empty() ? 0 : open.back().id; }

ULONG MemoryLoad::CurChunkLength() { return open.empty() ? 0 : static_cast<ULONG>(open.back().end - open.back().begin); }

USHORT MemoryLoad::PeekNextChunkID() {
    USHORT id;
    std::size_t end;
    return headerAt(pos, id, end) ? id : 0;
}

IOResult MemoryLoad::CloseChunk() {
    if (open.empty()) return IO_ERROR;
    // Jumping to the recorded end skips whatever was left unread.
    pos = open.back().end;
    open.pop_back();
    return IO_OK;
}

IOResult MemoryLoad::Read(void* buf, ULONG nbytes, ULONG* nread) {
    if (nread) *nread = 0;
    // The test subtracts rather than adds, so a huge nbytes cannot wrap pos.
    if (nbytes > levelEnd() - pos) return IO_ERROR;
    if (nbytes) std::memcpy(buf, data + pos, nbytes);
    pos += nbytes;
    if (nread) *nread = nbytes;
    return IO_OK;
}
