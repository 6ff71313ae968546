// The texture map's own data: parameters, references kept in step with the markers, clones,
// resets, messages, and its two scene-file chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "class_directory.h"
#include "scene_file.h"
#include "std_mat.h"
#include "chunk_io.h"
#include "gradient_edge_fixtures.h"
#include "ramp_fixtures.h"
#include "plugin/lib_exports.h"

namespace {

TEST(GradientEdge, NewMapHasThreeMarkersNineReferencesAndSixMapSlots) {
    MapPtr map = NewGradientEdge();
    EXPECT_EQ(LibClassDesc(2), GetGradientEdgeDesc());
    EXPECT_EQ(map->Ramp().markers.size(), 3u);
    EXPECT_EQ(map->NumRefs(), 9);
    EXPECT_EQ(map->NumSubTexmaps(), 6);
    EXPECT_EQ(map->NumSubs(), 6);
    EXPECT_NE(map->GetTheUVGen(), nullptr);
    EXPECT_EQ(map->GetReference(GE_REF_UVGEN), map->GetTheUVGen());
    EXPECT_NE(map->GetReference(GE_REF_OUTPUT), nullptr);
    ASSERT_NE(map->GetParamBlock(0), nullptr);
    EXPECT_EQ(map->GetReference(GE_REF_PBLOCK), map->GetParamBlock(0));
    EXPECT_EQ(map->GetParamBlock(0)->Count(ge_marker_map), 6);
    EXPECT_EQ(map->GetParamBlockByID(0), map->GetParamBlock(0));
    EXPECT_EQ(map->GetParamBlockByID(1), nullptr);
    const ParamBlockDesc2* desc = GetGradientEdgeBlockDesc();
    const ParamID order[] = {0, 1, 2, 3, 4, 11, 12, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16};
    ASSERT_EQ(desc->Count(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(desc->paramdefs[i].id, order[i]) << "position " << i;
}

TEST(GradientEdge, UpdateCopiesAngleInRadiansAndRangeIdsZeroBased) {
    MapPtr map = NewGradientEdge();
    IParamBlock2* pb = map->GetParamBlock(0);
    pb->SetValue(ge_angle, 0, 180.0f);
    pb->SetValue(ge_matid1, 0, 1);
    pb->SetValue(ge_matid2, 0, 7);
    pb->SetValue(ge_distance, 0, 2.5f);
    pb->SetValue(ge_c_mult, 0, 3);
    pb->SetValue(ge_smooth, 0, 5);
    Interval valid = FOREVER;
    map->Update(0, valid);
    EXPECT_EQ(map->Conditions().angle, 3.1415927f);
    EXPECT_EQ(map->Conditions().firstRangeId, 0);
    EXPECT_EQ(map->Conditions().secondRangeId, 6);
    EXPECT_EQ(map->Distance(), 2.5f);
    EXPECT_EQ(map->CMult(), 3);
    EXPECT_TRUE(map->Conditions().smooth);
    EXPECT_FALSE(map->Conditions().coplanar);
}

// Every member the update copies, as a number: set alone to a value unlike every default, a
// parameter must reach its own member and no other, so two IDs swapped or one read twice show.
struct CopiedMember {
    const char* name;
    float (*read)(const GradientEdge& map);
};

float Flag(bool b) { return b ? 1.0f : 0.0f; }

const CopiedMember copiedMembers[] = {
    {"Distance", [](const GradientEdge& m) { return m.Distance(); }},
    {"angle", [](const GradientEdge& m) { return m.Conditions().angle; }},
    {"selected only", [](const GradientEdge& m) { return Flag(m.Conditions().selectedOnly); }},
    {"smooth", [](const GradientEdge& m) { return Flag(m.Conditions().smooth); }},
    {"smooth type", [](const GradientEdge& m) { return static_cast<float>(m.Conditions().smoothType); }},
    {"material ID", [](const GradientEdge& m) { return Flag(m.Conditions().matId); }},
    {"material ID type", [](const GradientEdge& m) { return static_cast<float>(m.Conditions().matIdType); }},
    {"coplanar", [](const GradientEdge& m) { return Flag(m.Conditions().coplanar); }},
    {"conditions", [](const GradientEdge& m) { return static_cast<float>(m.Conditions().conditions); }},
    {"open edges", [](const GradientEdge& m) { return Flag(m.Conditions().openEdges); }},
    {"c_mult", [](const GradientEdge& m) { return static_cast<float>(m.CMult()); }},
    {"material ID range", [](const GradientEdge& m) { return Flag(m.Conditions().matIdRange); }},
    {"first range ID", [](const GradientEdge& m) { return static_cast<float>(m.Conditions().firstRangeId); }},
    {"second range ID", [](const GradientEdge& m) { return static_cast<float>(m.Conditions().secondRangeId); }},
};

struct ParameterSet {
    ParamID id;
    float value;   // set as a float or an integer, as the parameter is kept
    int member;    // index into copiedMembers
    float copied;  // what the member holds after the update
};

const ParameterSet parameterSets[] = {
    {ge_distance, 3.5f, 0, 3.5f},
    {ge_angle, 90.0f, 1, 90.0f * 0.017453292f},
    {ge_selection_only, 1, 2, 1.0f},
    {ge_smooth, 1, 3, 1.0f},
    {ge_smooth_eq, 0, 4, 0.0f},
    {ge_matid, 1, 5, 1.0f},
    {ge_matid_eq, 0, 6, 0.0f},
    {ge_complanar, 1, 7, 1.0f},
    {ge_conditions, 0, 8, 0.0f},
    {ge_open_edges, 1, 9, 1.0f},
    {ge_c_mult, 9, 10, 9.0f},
    {ge_matid_range, 1, 11, 1.0f},
    {ge_matid1, 5, 12, 4.0f},
    {ge_matid2, 8, 13, 7.0f},
};

TEST(GradientEdge, UpdateCopiesEachParameterIntoItsOwnMember) {
    MapPtr fresh = NewGradientEdge();
    Interval valid = FOREVER;
    fresh->Update(0, valid);
    std::vector<float> defaults;
    for (const CopiedMember& m : copiedMembers) defaults.push_back(m.read(*fresh));
    for (const ParameterSet& p : parameterSets) {
        SCOPED_TRACE(copiedMembers[p.member].name);
        MapPtr map = NewGradientEdge();
        IParamBlock2* pb = map->GetParamBlock(0);
        if (p.id == ge_distance || p.id == ge_angle)
            pb->SetValue(p.id, 0, p.value);
        else
            pb->SetValue(p.id, 0, static_cast<int>(p.value));
        map->Update(0, valid);
        for (std::size_t i = 0; i < std::size(copiedMembers); ++i) {
            const float wanted = static_cast<int>(i) == p.member ? p.copied : defaults[i];
            EXPECT_EQ(copiedMembers[i].read(*map), wanted) << copiedMembers[i].name;
        }
        ASSERT_NE(copiedMembers[p.member].read(*map), defaults[p.member]) << "the value must differ from the default";
    }
}

TEST(GradientEdge, SubAnimatablesAreTheFixedThreeThenTheFirstMarkerMaps) {
    ProgramStrings strings;
    // Declared first, so it outlives the map whose released maps it records.
    std::set<const Texmap*> gone;
    MapPtr map = NewGradientEdge();
    auto* base2 = new TracedMap(gone);
    auto* transparent2 = new TracedMap(gone);
    map->SetSubTexmap(4, base2);
    map->SetSubTexmap(5, transparent2);
    EXPECT_EQ(map->GetReference(7), base2);
    EXPECT_EQ(map->GetReference(8), transparent2);
    EXPECT_EQ(map->Ramp().markers[2].baseMap, base2);
    EXPECT_EQ(map->SubAnimName(0), MSTR(_M("Coordinates")));
    EXPECT_EQ(map->SubAnimName(1), MSTR(_M("Parameters")));
    EXPECT_EQ(map->SubAnimName(2), MSTR(_M("Output")));
    EXPECT_EQ(map->SubAnimName(3), MSTR(_M("Marker color")));
    EXPECT_EQ(map->SubNumToRefNum(3), 6);
    EXPECT_EQ(map->SubAnim(0), map->GetTheUVGen());
    MSTR name;
    GetParamName request(name, 0);
    PartID part = reinterpret_cast<PartID>(&request);
    EXPECT_EQ(map->NotifyRefChanged(FOREVER, nullptr, part, REFMSG_GET_PARAM_NAME), REF_STOP);
    EXPECT_EQ(name, MSTR(_M("Marker color")));
}

// Each edit starts from markers at 0, 0.5 and 1 whose base maps are A, B and C.
struct MarkerEdit {
    const char* name;
    void (*edit)(GradientEdge& map);
    std::vector<int> baseMaps;  // index into {A, B, C} of each marker's base map, -1 for none
    std::vector<int> released;
};

const MarkerEdit markerEdits[] = {
    {"added between", [](GradientEdge& m) { m.Ramp().AddMarker(0.25f, AColor()); }, {0, -1, 1, 2}, {}},
    {"duplicated", [](GradientEdge& m) {
         m.Ramp().SelectMarker(0);
         m.Ramp().DuplicateSelectedMarker(0.75f);
     }, {0, 1, 0, 2}, {}},
    {"removed", [](GradientEdge& m) { m.Ramp().RemoveMarkerNear(0.5f, 0.01f); }, {0, 2}, {1}},
    {"merged", [](GradientEdge& m) {
         m.Ramp().markers[1].position = 0.99995f;
         m.Ramp().SortAndMergeMarkers();
     }, {0, -2}, {}},
    {"dragged past", [](GradientEdge& m) {
         m.Ramp().markers[0].position = 0.75f;
         m.Ramp().SortAndMergeMarkers();
     }, {1, 0, 2}, {}},
};

TEST(GradientEdge, MarkerEditsKeepEveryReferenceOnItsMarkersMaps) {
    for (const MarkerEdit& e : markerEdits) {
        SCOPED_TRACE(e.name);
        std::set<const Texmap*> gone;
        MapPtr map = NewGradientEdge();
        Texmap* maps[3];
        for (int i = 0; i < 3; ++i) {
            maps[i] = new TracedMap(gone);
            map->SetSubTexmap(2 * i, maps[i]);
        }
        e.edit(*map);
        ExpectMarkerBaseMaps(*map, {maps[0], maps[1], maps[2]}, e.baseMaps, e.released, gone);
    }
}

TEST(GradientEdge, ResetReleasesEveryMarkerMap) {
    std::set<const Texmap*> gone;
    MapPtr map = NewGradientEdge();
    map->Ramp().AddMarker(0.25f, AColor());
    map->Ramp().AddMarker(0.75f, AColor());
    for (int i = 0; i < 10; ++i) map->SetSubTexmap(i, new TracedMap(gone));
    map->Reset();
    EXPECT_EQ(gone.size(), 10u);
    EXPECT_EQ(map->Ramp().markers.size(), 3u);
    for (const RampMarker& m : map->Ramp().markers) EXPECT_EQ(m.baseMap, nullptr);
    ExpectReferencesFollowMarkers(*map);
}

TEST(GradientEdge, CloneHasItsOwnMarkerMapsAndParameters) {
    std::set<const Texmap*> gone;
    MapPtr map = NewGradientEdge();
    auto* shared = new TracedMap(gone, AColor(0.2f, 0.4f, 0.6f));
    map->SetSubTexmap(0, shared);
    map->SetSubTexmap(3, shared);
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 4.0f);
    Interval valid = FOREVER;
    map->Update(0, valid);
    RemapDir remap;
    MapPtr copy(static_cast<GradientEdge*>(remap.CloneRef(map.get())));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Distance(), 4.0f);
    EXPECT_NE(copy->GetParamBlock(0), map->GetParamBlock(0));
    EXPECT_EQ(copy->GetParamBlock(0)->GetFloat(ge_distance), 4.0f);
    Texmap* cloned = copy->GetSubTexmap(0);
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, shared);
    EXPECT_EQ(copy->GetSubTexmap(3), cloned) << "a map shared by two slots stays shared in the clone";
    ExpectReferencesFollowMarkers(*copy);
}

// The bytes of a stream after the first chunk with the given ID at the top level.
std::vector<unsigned char> ChunkPayload(const std::vector<unsigned char>& stream, USHORT id) {
    MemoryLoad in(stream);
    while (in.OpenChunk() == IO_OK) {
        if (in.CurChunkID() == id) {
            std::vector<unsigned char> bytes(in.CurChunkLength());
            ULONG got = 0;
            if (!bytes.empty()) in.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
            return bytes;
        }
        in.CloseChunk();
    }
    return {};
}

// A marker chunk from raw marker records, whose count says whatever the test wants.
std::vector<unsigned char> MarkerStream(int32_t count, const std::vector<float>& positions) {
    MemorySave out;
    out.BeginChunk(GE_MARKERS_CHUNK);
    ULONG n = 0;
    out.Write(&count, 4, &n);
    for (float p : positions) {
        unsigned char record[82] = {};
        std::memcpy(record, &p, 4);
        const float white[4] = {1, 1, 1, 1};
        std::memcpy(record + 4, white, 16);
        out.Write(record, 82, &n);
    }
    out.EndChunk();
    return out.Bytes();
}

TEST(GradientEdge, SavesEightyTwoBytesAMarkerAfterTheCount) {
    MapPtr map = NewGradientEdge();
    map->SetName(_M("edges"));
    MemorySave out;
    ASSERT_EQ(map->Save(&out), IO_OK);
    const std::vector<unsigned char> markers = ChunkPayload(out.Bytes(), GE_MARKERS_CHUNK);
    ASSERT_EQ(markers.size(), 250u);
    int32_t count;
    float position;
    std::memcpy(&count, markers.data(), 4);
    std::memcpy(&position, markers.data() + 4 + 82, 4);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(position, 0.5f);

    MapPtr loaded = NewGradientEdge();
    MemoryLoad in(out.Bytes());
    ASSERT_EQ(loaded->Load(&in), IO_OK);
    in.RunPostLoadCallbacks();
    EXPECT_EQ(loaded->GetName(), MSTR(_M("edges")));
    ASSERT_EQ(loaded->Ramp().markers.size(), 3u);
    EXPECT_EQ(loaded->Ramp().markers[2].baseColor, AColor(1, 1, 1, 1));
}

// The file's layout, field by field: a marker whose every field holds its own value is read back
// from the bytes where that field belongs, so two fields swapped in both save and load show.
TEST(GradientEdge, SavesEachMarkerFieldAtItsPlace) {
    MapPtr map = NewGradientEdge();
    RampMarker& m = map->Ramp().markers[0];
    m.flags = MARKER_SELECTED;
    m.position = 0.125f;
    m.baseColor = AColor(0.1f, 0.2f, 0.3f, 0.4f);
    m.transparentColor = AColor(0.5f, 0.6f, 0.7f, 0.8f);
    m.baseMapOn = 0;
    m.transparentMapOn = 1;
    m.inInterpolation = INTERP_GAMMA;
    m.outInterpolation = INTERP_NO;
    m.activeColor = AColor(0.9f, 0.25f, 0.35f, 0.45f);
    m.reactiveColor = AColor(0.55f, 0.65f, 0.75f, 0.85f);
    MemorySave out;
    ASSERT_EQ(map->Save(&out), IO_OK);
    const std::vector<unsigned char> bytes = ChunkPayload(out.Bytes(), GE_MARKERS_CHUNK);
    ASSERT_GE(bytes.size(), 4u + 82u);
    auto at = [&](std::size_t offset, auto value) {
        std::memcpy(&value, bytes.data() + 4 + offset, sizeof value);
        return value;
    };
    EXPECT_EQ(at(0, 0.0f), 0.125f);
    EXPECT_EQ(at(4, 0.0f), 0.1f);
    EXPECT_EQ(at(16, 0.0f), 0.4f);
    EXPECT_EQ(at(20, 0.0f), 0.5f);
    EXPECT_EQ(at(32, 0.0f), 0.8f);
    EXPECT_EQ(at(36, BYTE(9)), 0);
    EXPECT_EQ(at(37, BYTE(9)), 1);
    EXPECT_EQ(at(38, int32_t()), INTERP_GAMMA);
    EXPECT_EQ(at(42, int32_t()), INTERP_NO);
    EXPECT_EQ(at(46, 0.0f), 0.9f);
    EXPECT_EQ(at(62, 0.0f), 0.55f);
    EXPECT_EQ(at(78, int32_t()), MARKER_SELECTED);
}

struct LoadCase {
    const char* name;
    int32_t count;
    std::vector<float> stored;
    std::vector<float> loaded;
};

TEST(GradientEdge, LoadClampsAndMergesPositionsAndReadsOnlyStoredMarkers) {
    const LoadCase cases[] = {
        {"clamped", 3, {0.00005f, 0.5f, 1.5f}, {0.0f, 0.5f, 1.0f}},
        {"merged", 3, {0.0f, 0.3f, 0.30005f}, {0.0f, 0.3f}},
        {"count beyond the chunk", 1000000, {0.0f, 1.0f}, {0.0f, 1.0f}},
        {"sorted once loaded", 3, {1.0f, 0.0f, 0.5f}, {0.0f, 0.5f, 1.0f}},
        // What a position typed at a Distance of 0 once stored: 0 / 0 and x / 0.
        {"not a number at the start", 3, {std::nanf(""), 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f}},
        {"infinities at the ends", 3, {-INFINITY, 0.5f, INFINITY}, {0.0f, 0.5f, 1.0f}},
        {"negative count", -4, {0.0f, 1.0f}, {}},
        {"no markers", 0, {}, {}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapPtr map = NewGradientEdge();
        const std::vector<unsigned char> stream = MarkerStream(c.count, c.stored);
        MemoryLoad in(stream);
        ASSERT_EQ(map->Load(&in), IO_OK);
        in.RunPostLoadCallbacks();
        std::vector<float> positions;
        for (const RampMarker& m : map->Ramp().markers) positions.push_back(m.position);
        EXPECT_EQ(positions, c.loaded);
        ExpectReferencesFollowMarkers(*map);
    }
}

// A colour that is no number is damage: the chunk is refused and the ramp stays as it was.
TEST(GradientEdge, ARefusedMarkerChunkLeavesTheRampWhole) {
    MapPtr map = NewGradientEdge();
    std::vector<unsigned char> stream = MarkerStream(2, {0.25f, 0.75f});
    const float nan = std::nanf("");
    std::memcpy(stream.data() + 6 + 4 + 82 + 4, &nan, 4);  // the second marker's red
    MemoryLoad in(stream);
    EXPECT_EQ(map->Load(&in), IO_ERROR);
    in.RunPostLoadCallbacks();
    EXPECT_EQ(Positions(map->Ramp()), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ExpectReferencesFollowMarkers(*map);
}

// The host sets the references after every object's data is loaded, numbered by the markers as
// stored; only then may the markers be sorted and merged, and the maps go with their markers.
struct LoadedOrder {
    const char* name;
    std::vector<float> stored;
    std::vector<int> storedMaps;  // index into the case's maps of each stored marker's base map
    std::vector<int> baseMaps;    // each loaded marker's base map
    std::vector<int> released;
};

TEST(GradientEdge, LoadedMarkersAreSortedAndMergedOnceTheirReferencesAreSet) {
    const LoadedOrder cases[] = {
        {"out of order", {1.0f, 0.0f, 0.5f}, {0, 1, 2}, {1, 2, 0}, {}},
        {"merged, its own map released", {1.0f, 0.0f, 0.5f, 0.50005f}, {0, 1, 2, 3}, {1, 2, 0}, {3}},
        {"merged, a map another marker keeps", {1.0f, 0.0f, 0.5f, 0.50005f}, {0, 1, 2, 0}, {1, 2, 0}, {}},
    };
    for (const LoadedOrder& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<const Texmap*> gone;
        MapPtr map = NewGradientEdge();
        std::vector<Texmap*> maps;
        for (int i = 0; i <= *std::max_element(c.storedMaps.begin(), c.storedMaps.end()); ++i)
            maps.push_back(new TracedMap(gone));
        const std::vector<unsigned char> stream = MarkerStream(static_cast<int32_t>(c.stored.size()), c.stored);
        MemoryLoad in(stream);
        ASSERT_EQ(map->Load(&in), IO_OK);
        ASSERT_EQ(map->NumRefs(), 3 + 2 * static_cast<int>(c.stored.size())) << "every stored reference has its slot";
        for (std::size_t i = 0; i < c.storedMaps.size(); ++i)
            map->ReplaceReference(3 + 2 * static_cast<int>(i), maps[c.storedMaps[i]]);
        in.RunPostLoadCallbacks();
        ExpectMarkerBaseMaps(*map, maps, c.baseMaps, c.released, gone);
    }
}

// The same through a scene file: a map whose markers are out of order and two of them in one
// place (as a position typed into the dialog once left them) comes back sorted and merged, each
// map on its marker, and the file is taken whole.
TEST(GradientEdge, AnUnsortedRampInASceneFileLoadsWithEveryMapOnItsMarker) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("orvalis_ramp_" + std::to_string(::getpid()) + ".orvscene");
    TheClassDirectory().Add(GetGradientEdgeDesc());
    TheHost().ResetScene();
    auto* map = static_cast<GradientEdge*>(GetGradientEdgeDesc()->Create(FALSE));
    const AColor colours[] = {AColor(1, 0, 0), AColor(0, 1, 0), AColor(0, 0, 1), AColor(1, 1, 0)};
    map->Ramp().AddMarker(0.75f, AColor());
    for (int i = 0; i < 4; ++i) map->SetSubTexmap(2 * i, new Checker(colours[i], colours[i]));
    // Markers at 0, 0.5, 0.75 and 1 with red, green, blue and yellow maps; the one at 0.5 moved to 1.
    map->Ramp().markers[1].position = 1.0f;
    auto* mtl = new StdMat();
    mtl->SetSubTexmap(StdMat::DiffuseSlot, map);
    TheHost().CreateObjectNode(new TriObject())->SetMtl(mtl);
    std::string error;
    ASSERT_TRUE(SaveScene(path.string(), error)) << error;
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(path.string(), error)) << error;
    fs::remove(path);

    auto* loaded = static_cast<GradientEdge*>(TheHost().Scene().Nodes()[0]->GetMtl()->GetSubTexmap(StdMat::DiffuseSlot));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Positions(loaded->Ramp()), (std::vector<float>{0.0f, 0.75f, 1.0f}));
    ExpectReferencesFollowMarkers(*loaded);
    auto colour = [&](int i) {
        const Texmap* t = loaded->Ramp().markers[i].baseMap;
        return t ? static_cast<const Checker*>(t)->color1 : AColor();
    };
    EXPECT_EQ(colour(0), colours[0]);
    EXPECT_EQ(colour(1), colours[2]);
    EXPECT_TRUE(colour(2) == colours[1] || colour(2) == colours[3]) << "either of the two at 1";
    TheHost().ResetScene();
}

TEST(GradientEdge, ChangedMarkerTableComesBackToTwoEntriesAMarker) {
    MapPtr map = NewGradientEdge();
    IParamBlock2* pb = map->GetParamBlock(0);
    pb->SetCount(ge_marker_map, 2);
    EXPECT_EQ(pb->Count(ge_marker_map), 6);
}

}  // namespace

namespace {

// A scene file may put any object in any reference slot; a slot keeps only what it can use.
TEST(GradientEdge, SlotsRefuseTargetsOfAnotherSuperClass) {
    // Declared first, so it outlives the map whose released maps it records.
    std::set<const Texmap*> gone;
    MapPtr map = NewGradientEdge();
    map->ReplaceReference(GE_REF_UVGEN, new TracedMap(gone));
    EXPECT_EQ(map->GetTheUVGen(), nullptr);
    EXPECT_EQ(map->GetMapChannel(), 1);
    Matrix3 uv = TransMatrix(Point3(1.0f, 2.0f, 3.0f));
    map->GetUVTransform(uv);
    EXPECT_EQ(uv, Matrix3());
    map->ReplaceReference(GE_REF_FIRST_MARKER_MAP, map->GetParamBlock(0)->Clone(*std::make_unique<RemapDir>()));
    EXPECT_EQ(map->Ramp().markers[0].baseMap, nullptr);
}

}  // namespace
