/*
 * These tests build one nested stream with MemorySave and read it back through MemoryLoad: whole,
 * partly, cut short and with damaged length fields. NestedStream is the shared input. Walk is the
 * reader, which turns the stream into text and returns the first failure. The offsets in the tests
 * follow from CurChunkLength of 0x0100 being 4 + 6 + 4 + 6. That gives a 6-byte header whose
 * 4-byte length, at offset 2, counts only the payload.
 */
#include "chunk_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>

namespace {

// Writes the four bytes of v in host order and ignores the count written.
void WriteInt(ISave& s, std::int32_t v) {
    ULONG n = 0;
    s.Write(&v, sizeof v, &n);
}

// Stream: 0x0100 { int 7, 0x0110 { int 8 }, 0x0120 {} }, 0x0200 { int 9 }
std::vector<unsigned char> NestedStream() {
    // Layout: 0x0100 header at byte 0, its int at 6, child 0x0110 at 10 with its int at 16, empty
    // child 0x0120 at 20. Chunk 0x0200 follows at 26, its int ends the stream at 36.
    MemorySave s;
    s.BeginChunk(0x0100);
    WriteInt(s, 7);
    s.BeginChunk(0x0110);
    EXPECT_EQ(s.CurChunkID(), 0x0110);
    WriteInt(s, 8);
    s.EndChunk();
    s.BeginChunk(0x0120);
    s.EndChunk();
    s.EndChunk();
    s.BeginChunk(0x0200);
    WriteInt(s, 9);
    s.EndChunk();
    EXPECT_TRUE(s.AllChunksEnded());
    return s.Bytes();
}

// Reads every chunk and every int the stream holds into text like "100(7 110(8) 120()) 200(9)";
// chunk 0x0100 holds an int and then child chunks, every other chunk ints only. Returns the
// first failure, or IO_OK.
IOResult Walk(ILoad& l, std::string& out) {
    for (;;) {
        IOResult res = l.OpenChunk();
        // IO_END means no further chunk at this level, either the end of the stream or the end of
        // the open parent's payload, so the recursive call returns here.
        if (res == IO_END) return IO_OK;
        if (res != IO_OK) return res;
        char id[8];
        // Hex ids up to four digits plus '(' and the terminator fit in the 8 bytes.
        std::snprintf(id, sizeof id, "%x(", l.CurChunkID());
        out += id;
        std::int32_t v;
        ULONG n;
        if (l.CurChunkID() == 0x0100) {
            if (l.Read(&v, sizeof v, &n) != IO_OK) return IO_ERROR;
            out += std::to_string(v);
            if ((res = Walk(l, out)) != IO_OK) return res;
        } else {
            // Reads length / 4 ints, so 0x0120 with length 0 reads none and gives "120()".
            for (ULONG i = 0; i < l.CurChunkLength() / sizeof v; ++i) {
                if (l.Read(&v, sizeof v, &n) != IO_OK) return IO_ERROR;
                out += std::to_string(v);
            }
        }
        out += ")";
        if (l.CloseChunk() != IO_OK) return IO_ERROR;
    }
}

TEST(ChunkIo, NestedChunksReadBackInOrder) {
    auto bytes = NestedStream();
    MemoryLoad l(bytes);
    // Peeking does not consume the header, so Walk still opens 0x0100.
    EXPECT_EQ(l.PeekNextChunkID(), 0x0100);
    std::string text;
    ASSERT_EQ(Walk(l, text), IO_OK);
    EXPECT_EQ(text, "100(7110(8)120())200(9)");
    EXPECT_EQ(l.OpenChunk(), IO_END);
    EXPECT_EQ(l.PeekNextChunkID(), 0);
}

TEST(ChunkIo, CloseChunkSkipsWhatWasNotRead) {
    auto bytes = NestedStream();
    MemoryLoad l(bytes);
    ASSERT_EQ(l.OpenChunk(), IO_OK);
    // The payload of 0x0100 is its int, plus child 0x0110 (header and int), plus the bare header
    // of 0x0120.
    EXPECT_EQ(l.CurChunkLength(), 4u + 6u + 4u + 6u);
    ASSERT_EQ(l.CloseChunk(), IO_OK);
    ASSERT_EQ(l.OpenChunk(), IO_OK);
    EXPECT_EQ(l.CurChunkID(), 0x0200);
}

TEST(ChunkIo, ReadPastTheChunkReadsNothing) {
    auto bytes = NestedStream();
    MemoryLoad l(bytes);
    ASSERT_EQ(l.OpenChunk(), IO_OK);
    // The failed open leaves the read position at the payload start: the int is then read and the
    // real child opens.
    ASSERT_EQ(l.OpenChunk(), IO_ERROR) << "the payload starts with an int, not a header that fits";
    std::int32_t v = 0;
    ULONG n = 0;
    ASSERT_EQ(l.Read(&v, 4, &n), IO_OK);
    ASSERT_EQ(l.OpenChunk(), IO_OK);
    // The child holds 4 bytes; asking for 8 must fail without touching the buffer.
    unsigned char buf[8];
    std::memset(buf, 0xAB, sizeof buf);
    EXPECT_EQ(l.Read(buf, sizeof buf, &n), IO_ERROR);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buf[0], 0xAB);
    EXPECT_EQ(l.Read(buf, 4, &n), IO_OK);
    // After its 4 bytes the child is spent, so even one more byte is refused.
    EXPECT_EQ(l.Read(buf, 1, &n), IO_ERROR);
    EXPECT_EQ(l.CloseChunk(), IO_OK);
    // These close 0x0110 and then 0x0100.
    EXPECT_EQ(l.CloseChunk(), IO_OK);
    EXPECT_EQ(l.CloseChunk(), IO_ERROR) << "no chunk left open";
}

// Every cut of the stream short of its end is refused somewhere on the walk, never read past.
TEST(ChunkIo, TruncatedStreamsAreRefused) {
    auto bytes = NestedStream();
    // 6 + 4 + 6 + 4 + 6 = 26. Cut 0 is an empty stream that gives IO_END at once, and cut 26
    // leaves exactly chunk 0x0100. Every other cut ends inside a header or payload.
    const std::size_t topLevelBoundary = 6 + 4 + 6 + 4 + 6;  // end of chunk 0x0100
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<unsigned char> part(bytes.begin(), bytes.begin() + cut);
        MemoryLoad l(part);
        std::string text;
        IOResult res = Walk(l, text);
        if (cut == 0 || cut == topLevelBoundary)
            EXPECT_EQ(res, IO_OK) << "a cut between top-level chunks leaves whole chunks, cut " << cut;
        else
            EXPECT_EQ(res, IO_ERROR) << "cut " << cut;
    }
}

TEST(ChunkIo, DamagedLengthsAreRefused) {
    struct Case {
        const char* what;
        std::size_t offset;  // of the length field to overwrite
        std::uint32_t length;
    };
    // Offset 2 is the length of 0x0100, and 6 + 4 + 2 = 12 is the length of 0x0110. That child's
    // header sits at 10 and the parent ends at 26, so its payload may hold at most 10 bytes (4 +
    // 6), and 11 is one past. The last case makes offset plus length wrap a 32-bit sum.
    const Case cases[] = {
        {"top-level length beyond the stream", 2, 1000},
        {"child longer than its parent", 6 + 4 + 2, 100},
        {"child just one byte past its parent", 6 + 4 + 2, 4 + 6 + 1},
        {"length near the 32-bit limit", 2, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        auto bytes = NestedStream();
        // Written in host order, like the lengths MemorySave wrote.
        std::memcpy(bytes.data() + c.offset, &c.length, sizeof c.length);
        MemoryLoad l(bytes);
        std::string text;
        EXPECT_EQ(Walk(l, text), IO_ERROR) << c.what;
    }
}

}  // namespace
