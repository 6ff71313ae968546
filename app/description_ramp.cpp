/*
 * Checks a JSON list of ramp markers, packs them into the byte layout of the edge-distance map's
 * marker chunk and has the map load that chunk as it would from a scene file. readMarker validates
 * one entry against the position before it. put and putMarker append raw bytes. After the load,
 * the post-load callbacks run and each marker's optional base map is built and attached.
 */
#include "description_ramp.h"

#include <cmath>
#include <cstdint>
#include <vector>
#include "chunk_io.h"
#include "texmap.h"

namespace {

// The edge-distance map's class and the chunk its markers are stored in.
constexpr Class_ID kGradientEdgeClass(0x51dc051a, 0x866d966f);
constexpr USHORT kMarkersChunk = 0x4001;

struct Marker {
    float position = 0.0f;
    float rgb[3] = {};
    const Json* map = nullptr;
};

bool readMarker(const Json& desc, float after, Marker& m, std::string& error) {
    bool ok = desc.is_object() && desc.contains("position") && desc.contains("color") &&
              OnlyKeys(desc, {"position", "color", "map"}, error);
    ok = ok && ReadFloat(desc["position"], m.position) && m.position >= 0.0f && m.position <= 1.0f &&
         m.position - after >= 0.0001f;
    // desc["color"] is looked up only once contains has shown the key is there; otherwise desc
    // fills the reference and is never indexed.
    const Json& color = ok ? desc["color"] : desc;
    ok = ok && color.is_array() && color.size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i)
        ok = ReadFloat(color[i], m.rgb[i]) && m.rgb[i] >= 0.0f && m.rgb[i] <= 1.0f;
    if (!ok) {
        error = "a marker must be {\"position\": 0 to 1, \"color\": [r, g, b] each 0 to 1, \"map\": ...} with "
                "positions ascending at least 0.0001 apart, got " + Shown(desc);
        return false;
    }
    m.map = desc.contains("map") ? &desc["map"] : nullptr;
    return true;
}

template <class T>
void put(std::vector<unsigned char>& out, const T& v) {
    // Copies the value's bytes in this machine's own layout and byte order, which is the form the
    // chunk is read back in.
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// One marker as the map stores it: position, base colour, transparent colour, the two map
// switches, the two interpolations (linear), the two display colours, the flags.
void putMarker(std::vector<unsigned char>& out, const Marker& m) {
    const float transparent[4] = {0, 0, 0, 0}, active[4] = {1, 0, 0, 0}, reactive[4] = {0, 1, 0, 0};
    const float base[4] = {m.rgb[0], m.rgb[1], m.rgb[2], 1.0f};
    put(out, m.position);
    put(out, base);
    put(out, transparent);
    put(out, static_cast<unsigned char>(1));
    put(out, static_cast<unsigned char>(1));
    put(out, static_cast<int32_t>(0));
    put(out, static_cast<int32_t>(0));
    put(out, active);
    put(out, reactive);
    put(out, static_cast<int32_t>(0));
}

}  // namespace

bool HasRampMarkers(Texmap* map) { return map->ClassID() == kGradientEdgeClass; }

bool SetRampMarkers(Texmap* map, const Json& markers, Texmap* (*makeMap)(const Json&, const char*, std::string&),
                    std::string& error) {
    if (!markers.is_array() || markers.size() < 2) {
        error = "\"markers\" must be a list of at least 2 markers";
        return false;
    }
    std::vector<Marker> read(markers.size());
    float after = -1.0f;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (!readMarker(markers[i], after, read[i], error)) return false;
        after = read[i].position;
    }
    std::vector<unsigned char> bytes;
    // The chunk holds the marker count as a 32-bit integer first, then each marker in list order.
    put(bytes, static_cast<int32_t>(read.size()));
    for (const Marker& m : read) putMarker(bytes, m);
    MemorySave out;
    out.BeginChunk(kMarkersChunk);
    ULONG written = 0;
    out.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    out.EndChunk();
    // Reads back the bytes just saved, so the map parses them through its normal load path.
    MemoryLoad in(out.Bytes());
    if (map->Load(&in) != IO_OK) {
        error = "the map refused its markers";
        return false;
    }
    in.RunPostLoadCallbacks();
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].map) continue;
        Texmap* base = makeMap(*read[i].map, "map", error);
        // A failure here leaves the markers and any base maps set so far in place.
        if (!base) return false;
        // Marker i's base map goes to sub-map 2*i, so the third marker's goes to 4.
        map->SetSubTexmap(static_cast<int>(2 * i), base);
    }
    return true;
}
