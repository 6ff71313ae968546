// The texture map in scene files: the base's data in one chunk, the ramp's markers in the next.
// The markers' maps are references, which the host stores.
#include <cmath>
#include <cstring>
#include "chunk_io.h"
#include "edgemap/gradient_edge.h"

namespace {

// position, base and transparent colours, the two map switches, the two interpolations, the two
// display colours, the flags: written one after the other, with no padding.
constexpr std::size_t kMarkerBytes = 4 + 16 + 16 + 1 + 1 + 4 + 4 + 16 + 16 + 4;
static_assert(kMarkerBytes == 82);

class ByteWriter {
public:
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void Put(const AColor& c) {
        Put(c.r), Put(c.g), Put(c.b), Put(c.a);
    }
    std::vector<unsigned char> bytes;
};

class ByteReader {
public:
    explicit ByteReader(const unsigned char* p) : at(p) {}
    template <class T>
    void Get(T& v) {
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
    }
    void Get(AColor& c) { Get(c.r), Get(c.g), Get(c.b), Get(c.a); }

private:
    const unsigned char* at;
};

bool finite(const AColor& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// One stored marker over the loader's starting values; false when a colour is no finite number.
bool readMarker(ByteReader& in, RampMarker& m) {
    in.Get(m.position);
    in.Get(m.baseColor);
    in.Get(m.transparentColor);
    in.Get(m.baseMapOn);
    in.Get(m.transparentMapOn);
    in.Get(m.inInterpolation);
    in.Get(m.outInterpolation);
    in.Get(m.activeColor);
    in.Get(m.reactiveColor);
    in.Get(m.flags);
    m.position = ClampRampPosition(m.position);
    return finite(m.baseColor) && finite(m.transparentColor) && finite(m.activeColor) && finite(m.reactiveColor);
}

}  // namespace

IOResult GradientEdge::Save(ISave* isave) {
    isave->BeginChunk(GE_MTLBASE_CHUNK);
    IOResult res = MtlBase::Save(isave);
    if (res != IO_OK) return res;
    isave->EndChunk();
    ByteWriter out;
    out.Put(static_cast<int32_t>(markerCount()));
    for (const RampMarker& m : ramp.markers) {
        out.Put(m.position);
        out.Put(m.baseColor);
        out.Put(m.transparentColor);
        out.Put(m.baseMapOn);
        out.Put(m.transparentMapOn);
        out.Put(m.inInterpolation);
        out.Put(m.outInterpolation);
        out.Put(m.activeColor);
        out.Put(m.reactiveColor);
        out.Put(m.flags);
    }
    isave->BeginChunk(GE_MARKERS_CHUNK);
    ULONG written = 0;
    isave->Write(out.bytes.data(), static_cast<ULONG>(out.bytes.size()), &written);
    isave->EndChunk();
    return IO_OK;
}

IOResult GradientEdge::Load(ILoad* iload) {
    if (iload->PeekNextChunkID() == GE_MTLBASE_CHUNK && iload->OpenChunk() == IO_OK) {
        IOResult res = MtlBase::Load(iload);
        if (res != IO_OK) return res;
        iload->CloseChunk();
    }
    if (iload->PeekNextChunkID() == GE_MARKERS_CHUNK && iload->OpenChunk() == IO_OK) {
        int32_t count = 0;
        ULONG got = 0;
        iload->Read(&count, sizeof count, &got);
        // A count beyond what the chunk holds reads only the markers that are there.
        const ULONG length = iload->CurChunkLength();
        const std::size_t stored = length < sizeof count ? 0 : (length - sizeof count) / kMarkerBytes;
        const std::size_t n = count < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), stored);
        std::vector<unsigned char> bytes(n * kMarkerBytes);
        if (n && iload->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got) != IO_OK) return IO_ERROR;
        // Every marker is read before the ramp changes, so a refused chunk leaves the ramp whole.
        std::vector<RampMarker> loaded;
        ByteReader in(bytes.data());
        for (std::size_t i = 0; i < n; ++i) {
            RampMarker m(0.0f, AColor(0, 0, 0, 0), AColor(0, 0, 0, 0), 1, 1, 0, 0);
            if (!readMarker(in, m)) return IO_ERROR;
            loaded.push_back(m);
        }
        {
            GradientRamp::EditScope edit(ramp);
            ramp.markers = std::move(loaded);
        }
        // Kept in stored order until the references numbered by that order are in place.
        iload->RegisterPostLoadCallback(&loadedMarkers);
        iload->CloseChunk();
    }
    ClearEdgeCaches();
    return IO_OK;
}
