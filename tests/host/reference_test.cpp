#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include "chunk_io.h"
#include "class_desc.h"
#include "inode.h"
#include "param_block2.h"
#include "tri_object.h"

namespace {

// A target that records its own deletion.
class Probe : public ReferenceTarget {
public:
    explicit Probe(bool* deleted) : deleted(deleted) {}
    ~Probe() override { *deleted = true; }

private:
    bool* deleted;
};

// An object that records its own deletion, for a node to hold.
class ProbeObject : public TriObject {
public:
    explicit ProbeObject(bool* deleted) : deleted(deleted) {}
    ~ProbeObject() override { *deleted = true; }

private:
    bool* deleted;
};

// A maker with two reference slots, recording what it is told.
class Holder : public ReferenceTarget {
public:
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    void SetReference(int i, RefTargetHandle t) override { refs[i] = t; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message) override {
        messages.push_back(message);
        return REF_SUCCEED;
    }
    RefTargetHandle refs[2] = {nullptr, nullptr};
    std::vector<RefMessage> messages;
};

class TestDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new Holder(); }
    const MCHAR* ClassName() override { return _M("Holder"); }
    SClass_ID SuperClassID() override { return 0x900; }
    Class_ID ClassID() override { return Class_ID(1, 2); }
    const MCHAR* Category() override { return _M(""); }
};

TestDesc testDesc;
ParamBlockDesc2 testBlockDesc(0, _M("test"), 0, &testDesc, P_AUTO_CONSTRUCT, 0, {},
                              {{.id = 0, .internalName = _M("nodes"), .type = TYPE_INODE_TAB, .tableSize = 3},
                               {.id = 1, .internalName = _M("count"), .type = TYPE_INT, .def = 4, .hasRange = true,
                                .rangeLow = 1, .rangeHigh = 9},
                               {.id = 2, .internalName = _M("sizes"), .type = TYPE_FLOAT_TAB, .tableSize = 2, .def = 1.5f}});

TEST(References, TargetWithoutDependentsDeletesItself) {
    bool deleted = false;
    Holder holder;
    holder.ReplaceReference(0, new Probe(&deleted));
    holder.ReplaceReference(1, holder.refs[0]);  // the same target twice
    holder.DeleteReference(0);
    EXPECT_FALSE(deleted) << "still held through slot 1";
    holder.DeleteReference(1);
    EXPECT_TRUE(deleted);
}

TEST(References, DeletedTargetClearsDependentsSlot) {
    auto* node = new INode(5);
    Holder holder;
    holder.ReplaceReference(1, node);
    node->Delete();
    EXPECT_EQ(holder.refs[1], nullptr);
    ASSERT_FALSE(holder.messages.empty());
    EXPECT_EQ(holder.messages.back(), REFMSG_TARGET_DELETED);
}

TEST(References, DestroyedMakerReleasesItsTargets) {
    bool deleted = false;
    { Holder holder; holder.ReplaceReference(0, new Probe(&deleted)); }
    EXPECT_TRUE(deleted);
}

// A maker and target with two slots that logs the messages it hears and answers as told.
class Relay : public ReferenceTarget {
public:
    Relay(char name, std::string& log) : name(name), log(log) {}
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    void SetReference(int i, RefTargetHandle t) override { refs[i] = t; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle from, PartID&, RefMessage) override {
        log += name;
        heardFromOwnTarget = heardFromOwnTarget && (from == refs[0] || from == refs[1]);
        return answer;
    }
    // The test owns every relay.
    void MaybeAutoDelete() override {}
    char name;
    std::string& log;
    RefResult answer = REF_SUCCEED;
    bool heardFromOwnTarget = true;
    RefTargetHandle refs[2] = {nullptr, nullptr};
};

// T changes. A and B depend on T (B twice); C and D on A; D also on B; E on C:
//   T <- A <- C <- E,  A <- D,  T <- B <- D.
TEST(References, MessagesClimbTheDependencyGraphOncePerMaker) {
    const struct {
        const char* answers;  // one per maker A to E
        std::string told;     // sorted
    } cases[] = {
        {"SSSSS", "ABCDE"},  // D twice reachable, B held twice: each still hears once
        {"tSSSS", "ABD"},    // A stops its own path only; D still hears through B
        {"SStSS", "ABCD"},   // C keeps it from E
        {"hSSSS", "A"},      // A halts everything, B included
        {"SSSSh", "ACE"},    // E halts before D and B are reached
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        std::string log;
        Relay t('T', log);
        std::vector<std::unique_ptr<Relay>> makers;
        for (int i = 0; i < 5; ++i) {
            makers.push_back(std::make_unique<Relay>(static_cast<char>('A' + i), log));
            char a = c.answers[i];
            makers.back()->answer = a == 't' ? REF_STOP : a == 'h' ? REF_HALT : REF_SUCCEED;
        }
        Relay &a = *makers[0], &b = *makers[1], &cc = *makers[2], &d = *makers[3], &e = *makers[4];
        a.ReplaceReference(0, &t);
        b.ReplaceReference(0, &t);
        b.ReplaceReference(1, &t);
        cc.ReplaceReference(0, &a);
        d.ReplaceReference(0, &a);
        d.ReplaceReference(1, &b);
        e.ReplaceReference(0, &cc);

        t.NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, c.told);
        for (const auto& m : makers) EXPECT_TRUE(m->heardFromOwnTarget) << m->name;
        // Dependents go before their targets, so none is left pointing at a freed one.
        while (!makers.empty()) makers.pop_back();
    }
}

TEST(ParamBlock, TypedAccessChecksTypeAndIndex) {
    Holder owner;
    testDesc.MakeAutoParamBlocks(&owner);
    auto* pb = static_cast<IParamBlock2*>(owner.refs[0]);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetOwner(), &owner);
    EXPECT_EQ(pb->GetInt(1), 4);
    EXPECT_EQ(pb->GetFloat(2, 0, 1), 1.5f);

    Interval valid = FOREVER;
    float f = 0.0f;
    INode* n = nullptr;
    EXPECT_FALSE(pb->GetValue(2, 0, f, valid, 2)) << "entry past the table";
    EXPECT_FALSE(pb->GetValue(9, 0, f, valid)) << "unknown parameter";
    EXPECT_FALSE(pb->GetValue(2, 0, n, valid)) << "a float read as a node";
    int i = 0;
    EXPECT_TRUE(pb->GetValue(1, 0, i, valid, 7)) << "a plain parameter ignores the entry index";
    EXPECT_EQ(valid, FOREVER);

    EXPECT_TRUE(pb->SetValue(1, 0, 6.7f));
    EXPECT_EQ(pb->GetInt(1), 6) << "a float sets an integer's integer part";
}

TEST(ParamBlock, NodeEntriesAreReferencesThatNotifyTheOwner) {
    Holder owner;
    testDesc.MakeAutoParamBlocks(&owner);
    auto* pb = static_cast<IParamBlock2*>(owner.refs[0]);
    auto* node = new INode(9);
    owner.messages.clear();
    EXPECT_TRUE(pb->SetValue(0, 0, node, 2));
    EXPECT_EQ(pb->GetINode(0, 0, 2), node);
    EXPECT_EQ(owner.messages, std::vector<RefMessage>{REFMSG_CHANGE});
    node->Delete();
    EXPECT_EQ(pb->GetINode(0, 0, 2), nullptr) << "a deleted node leaves a hole";
}

// Fills a stretch of the stack with a pattern, so that any byte a save takes from uninitialised
// memory there differs between two saves.
[[gnu::noinline]] void scribbleOnStack(unsigned char pattern) {
    volatile unsigned char junk[16 * 1024];
    for (auto& b : junk) b = pattern;
}

std::vector<unsigned char> savedAfterScribbling(IParamBlock2& pb, unsigned char pattern) {
    scribbleOnStack(pattern);
    MemorySave out;
    EXPECT_EQ(pb.Save(&out), IO_OK);
    return out.Bytes();
}

// Each value's record holds a 16-bit ID beside 32-bit fields: written whole, it would carry padding.
TEST(ParamBlock, SavingTwiceGivesTheSameBytes) {
    Holder owner;
    testDesc.MakeAutoParamBlocks(&owner);
    auto* pb = static_cast<IParamBlock2*>(owner.refs[0]);
    EXPECT_TRUE(savedAfterScribbling(*pb, 0xa5) == savedAfterScribbling(*pb, 0x5a));
}

}  // namespace

// The node that holds an object answers its handle request and keeps it from its own dependents;
// the object's other dependents hear it as any message.
TEST(References, NodeAnswersItsObjectsHandleRequest) {
    bool deleted = false;
    auto* object = new ProbeObject(&deleted);
    Holder other;  // depends on the object directly, as a second holder would
    other.ReplaceReference(0, object);
    {
        INode node(42, nullptr);
        node.ReplaceReference(0, object);
        Holder watcher;  // depends on the node
        watcher.ReplaceReference(0, &node);
        ULONG handle = 0;
        object->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE);
        EXPECT_EQ(handle, 42u);
        EXPECT_TRUE(watcher.messages.empty());
        EXPECT_EQ(other.messages, std::vector<RefMessage>{REFMSG_GET_NODE_HANDLE});
        watcher.DeleteReference(0);
    }
    other.DeleteReference(0);
    EXPECT_TRUE(deleted);
}
