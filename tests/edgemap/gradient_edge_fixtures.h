#pragma once
// Texture maps for the edge-distance map's tests: new ones as the host makes them, marker maps
// that tell when they go, and scenes holding one mesh node to shade.
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <gtest/gtest.h>
#include "edgemap/gradient_edge.h"
#include "edgemap/gradient_edge_desc.h"
#include "host/mesh_fixtures.h"
#include "host_interface.h"
#include "inode.h"
#include "plugin/module_state.h"
#include "tri_object.h"

// A new map, released with the references it holds when the pointer goes.
struct MapDeleter {
    void operator()(GradientEdge* map) const { map->DeleteThis(); }
};
using MapPtr = std::unique_ptr<GradientEdge, MapDeleter>;

inline MapPtr NewGradientEdge() { return MapPtr(static_cast<GradientEdge*>(GetGradientEdgeDesc()->Create(FALSE))); }

// A marker map of one colour that records its own deletion in a shared set.
class TracedMap : public Checker {
public:
    TracedMap(std::set<const Texmap*>& gone, AColor c = AColor(1.0f, 1.0f, 1.0f)) : Checker(c, c), deleted(gone) {}
    ~TracedMap() override { deleted.insert(this); }

private:
    std::set<const Texmap*>& deleted;
};

// The references 3 on must be the markers' maps, in marker order, and the table as long; the host's
// records must hold each map once for every slot that names it, no more and no less.
inline void ExpectReferencesFollowMarkers(GradientEdge& map) {
    const int n = static_cast<int>(map.Ramp().markers.size());
    std::map<Texmap*, int> slots;
    for (const RampMarker& m : map.Ramp().markers) {
        if (m.baseMap) ++slots[m.baseMap];
        if (m.transparentMap) ++slots[m.transparentMap];
    }
    for (auto [target, count] : slots) EXPECT_EQ(target->NumDependents(), count);
    ASSERT_EQ(map.NumRefs(), 3 + 2 * n);
    EXPECT_EQ(map.GetParamBlock(0)->Count(ge_marker_map), 2 * n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(map.GetReference(3 + 2 * i), map.Ramp().markers[i].baseMap) << "marker " << i;
        EXPECT_EQ(map.GetReference(4 + 2 * i), map.Ramp().markers[i].transparentMap) << "marker " << i;
        EXPECT_EQ(map.GetParamBlock(0)->GetReferenceTarget(ge_marker_map, 0, 2 * i), map.Ramp().markers[i].baseMap);
    }
}

// After an edit of a ramp whose markers carried the base maps `maps`: the references follow the
// markers, marker i has the base map wanted[i] (an index into maps, -1 for none, -2 for either
// survivor of a merge), the released maps are gone, and of the others exactly those no marker keeps.
inline void ExpectMarkerBaseMaps(GradientEdge& map, const std::vector<Texmap*>& maps, const std::vector<int>& wanted,
                                 const std::vector<int>& released, const std::set<const Texmap*>& gone) {
    ExpectReferencesFollowMarkers(map);
    const std::vector<RampMarker>& markers = map.Ramp().markers;
    ASSERT_EQ(markers.size(), wanted.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (wanted[i] == -2) continue;
        EXPECT_EQ(markers[i].baseMap, wanted[i] < 0 ? nullptr : maps[wanted[i]]) << "marker " << i;
    }
    for (int r : released) EXPECT_TRUE(gone.count(maps[r])) << "map " << r << " released";
    std::set<const Texmap*> kept;
    for (const RampMarker& m : markers) kept.insert(m.baseMap);
    for (Texmap* t : maps) EXPECT_NE(kept.count(t) > 0, gone.count(t) > 0);
}

// The library's strings, read from the test program's own copy of the string table while it lives.
class ProgramStrings {
public:
    ProgramStrings() : saved(GetModuleInstance()) { SetModuleInstance(GetModuleHandleW(nullptr)); }
    ~ProgramStrings() { SetModuleInstance(saved); }

private:
    HINSTANCE saved;
};

// A new scene of one node holding an n by n grid of unit squares, each column its own material ID.
inline INode* GridScene(int n) {
    TheHost().ResetScene();
    auto* tri = new TriObject();
    tri->mesh = mesh_fixtures::Grid(n);
    return TheHost().CreateObjectNode(tri);
}

// Distance and one condition switched on, taken in by an update.
inline void MarkBy(GradientEdge& map, float distance, ParamID condition) {
    map.GetParamBlock(0)->SetValue(ge_distance, 0, distance);
    map.GetParamBlock(0)->SetValue(condition, 0, 1);
    Interval valid;
    map.Update(0, valid);
}
