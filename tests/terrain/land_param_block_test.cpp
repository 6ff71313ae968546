/*
 * Checks the terrain's parameter block and its descriptor. It covers the default of every table
 * and single value in a fresh object, change messages passing from the block through the terrain
 * to whatever depends on its node, and ownership of a cloned block. It also checks the
 * descriptor's parameter order, ranges and rollouts, and the rollout titles read from the
 * program's string table. Each test makes its own terrain through the class descriptor; the
 * notification test hands its terrain to a node instead of deleting it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>
#include <windows.h>
#include "inode.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"

namespace {

// Calls DeleteThis instead of delete, so objects made by the descriptor are released through their
// own disposal call.
struct DeleteThis {
    void operator()(LandObject* o) const { o->DeleteThis(); }
};
using LandPtr = std::unique_ptr<LandObject, DeleteThis>;

LandPtr makeLand(BOOL loading = FALSE) { return LandPtr(static_cast<LandObject*>(GetLandObjectDesc()->Create(loading))); }

// Defaults are held as float so int and float tables can be listed together; int values are
// converted before they are compared.
struct TableDefault {
    ParamID id;
    float value;
};

TEST(LandParamBlock, FreshObjectHasEmptyListsAndDefaultValues) {
    LandPtr land = makeLand();
    IParamBlock2* pb = land->ParamBlock();
    ASSERT_NE(pb, nullptr);
    // Each of the four node lists holds kListSize entries, all empty in a fresh object.
    for (ParamID id : {pb_spline_node, pb_platform_node, pb_insert_node, pb_uvw_node}) {
        ASSERT_EQ(pb->Count(id), kListSize);
        for (int i = 0; i < kListSize; ++i) EXPECT_EQ(pb->GetINode(id, 0, i), nullptr) << id << "/" << i;
    }
    const TableDefault tables[] = {{pb_slope_up, 45},    {pb_slope_down, 45}, {pb_platform_id, 2}, {pb_slopeup_id, 3},
                                   {pb_slopedown_id, 4}, {pb_insert_id, 2},   {pb_insert_type, 0}, {pb_insert_split, 0},
                                   {pb_map_ch, 2},       {pb_uvw_width, 1},   {pb_uvw_zone, 1},    {pb_uvw_angle, 0}};
    for (const TableDefault& t : tables) {
        // BaseType drops the table flag, so a float table reads as TYPE_FLOAT and goes through
        // GetFloat; the other tables go through GetInt.
        bool isFloat = BaseType(pb->GetParameterType(t.id)) == TYPE_FLOAT;
        // Checks the first entry, entry 99 and the last, so the default is shown to reach past the
        // first entry.
        for (int i : {0, 99, kListSize - 1})
            EXPECT_EQ(isFloat ? pb->GetFloat(t.id, 0, i) : static_cast<float>(pb->GetInt(t.id, 0, i)), t.value) << t.id;
    }
    EXPECT_EQ(pb->GetInt(pb_spline_id), 1);
    EXPECT_EQ(pb->GetInt(pb_iterations), 10);
    EXPECT_EQ(pb->GetFloat(pb_dummy_size), 100.0f);
    EXPECT_EQ(pb->GetFloat(pb_width), 10.0f);
    EXPECT_EQ(pb->GetInt(pb_mapch), 1);
    EXPECT_EQ(pb->GetFloat(pb_globalangle), 0.0f);
}

// Whatever depends on a terrain's node hears of a change to the terrain's parameters: the terrain
// answers success, so the message goes on to its node and from there on.
TEST(LandParamBlock, ChangeReachesWhatDependsOnTheTerrainsNode) {
    class Listener : public ReferenceMaker {
    public:
        // Records every message and answers REF_SUCCEED, so the notification is not stopped here.
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message) override {
            heard.push_back(message);
            return REF_SUCCEED;
        }
        std::vector<RefMessage> heard;
    };
    LandObject* land = makeLand().release();
    // The node references the terrain and the listener references the node, so the message has to
    // pass the block, the terrain and the node to arrive.
    INode node(1, land);
    Listener listener;
    listener.ReplaceReference(0, &node);
    land->ParamBlock()->SetValue(pb_iterations, 0, 5);
    // Exactly one REFMSG_CHANGE arrives: the message is neither lost nor repeated along the way.
    EXPECT_EQ(listener.heard, std::vector<RefMessage>{REFMSG_CHANGE});
}

// A clone's block is a copy of the original's, and belongs to the clone, as a loaded one belongs to
// the object that loaded it.
TEST(LandParamBlock, ClonesBlockBelongsToTheClone) {
    LandPtr land = makeLand();
    land->ParamBlock()->SetValue(pb_iterations, 0, 7);
    RemapDir remap;
    // Cloned through RemapDir::CloneRef rather than by calling Clone on the object.
    LandPtr copy(static_cast<LandObject*>(remap.CloneRef(land.get())));
    ASSERT_NE(copy, nullptr);
    IParamBlock2* pb = copy->ParamBlock();
    ASSERT_NE(pb, land->ParamBlock());
    // The copied block's owner is the clone, and the original block keeps its own owner.
    EXPECT_EQ(pb->GetOwner(), copy.get());
    EXPECT_EQ(land->ParamBlock()->GetOwner(), land.get());
    EXPECT_EQ(pb->GetInt(pb_iterations), 7);
}

TEST(LandParamBlock, DescriptorOrderNamesRangesAndRollouts) {
    ParamBlockDesc2* d = GetLandParamBlockDesc();
    EXPECT_EQ(d->flags, 0x26);
    // IDs run in order up to 16, then 21, 17, 19, 18, 20; the check is on the descriptor's order,
    // not the order of the IDs.
    const ParamID order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 17, 19, 18, 20};
    ASSERT_EQ(d->Count(), 22);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(d->paramdefs[i].id, order[i]) << i;

    struct Range {
        const MCHAR* name;
        float low, high;
    };
    // Names are looked up exactly as the descriptor spells them.
    const Range ranges[] = {{_M("Interations"), 1, 16},  {_M("Dummy_Size"), 0.0001f, 1e8f}, {_M("Spline_ID"), 1, 256},
                            {_M("Platform_ID"), 1, 256}, {_M("SlopeUp_ID"), 1, 256},      {_M("SlopeDown_ID"), 1, 256},
                            {_M("Insert_ID"), 1, 256},   {_M("Map_ch"), 1, 99},           {_M("MapCh"), 1, 99}};
    for (const Range& r : ranges) {
        const ParamDef* def = d->GetParamDefByName(r.name);
        ASSERT_NE(def, nullptr);
        EXPECT_TRUE(def->InRange(r.low) && def->InRange(r.high));
        // One step below the low bound: half the bound when it is under 1 (0.0001 becomes
        // 0.00005), otherwise one less (1 becomes 0).
        EXPECT_FALSE(def->InRange(r.low - (r.low < 1 ? r.low / 2 : 1)));
        // Twice the high bound is out of range; for example, 16 becomes 32.
        EXPECT_FALSE(def->InRange(r.high * 2));
    }
    EXPECT_EQ(d->GetParamDefByName(_M("Interations"))->id, pb_iterations);

    const int dialogs[] = {148, 149, 150, 151, 125};
    // Rollouts 3 and 4 use maps 4 and 3, so rollout order and map order differ.
    const MapID maps[] = {0, 1, 2, 4, 3};
    ASSERT_EQ(d->rollouts.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->rollouts[i].dialogId, dialogs[i]);
        EXPECT_EQ(d->rollouts[i].map, maps[i]);
    }
}

// The host loads each rollout's title from the module's string table by the number the descriptor
// gives; this program carries the library's table under its own handle.
TEST(LandParamBlock, RolloutTitlesComeFromTheStringTable) {
    // Titles are matched to rollouts by index.
    const wchar_t* titles[] = {L"Splines", L"Platforms", L"Insert", L"UVWMap", L"Parameters"};
    ParamBlockDesc2* d = GetLandParamBlockDesc();
    ASSERT_EQ(d->rollouts.size(), std::size(titles));
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        wchar_t text[64];
        // Looks up the title ID in the program's own module, which carries the string table; the
        // buffer holds at most 63 characters and the terminator.
        LoadStringW(GetModuleHandleW(nullptr), d->rollouts[i].titleId, text, std::size(text));
        EXPECT_STREQ(text, titles[i]) << "rollout " << i;
    }
}

}  // namespace
