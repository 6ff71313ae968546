/*
 * Saves the host's scene to a chunked file and loads one back. A save writes one record per node,
 * parents first, and numbers every non-node target reached from the nodes in an ObjectTable. Each
 * object is then written as its class, its references by index or node handle, and its own data,
 * under a header that holds a CRC-32 of the body. A load reads the whole file and has SceneReader
 * check the header, the checksum, the nodes, the objects and every reference before anything is
 * wired. LoadedScene owns all it made until wire() runs, so a failed load deletes it all and
 * leaves the current scene untouched.
 */
#include "scene_file.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <vector>
#include "chunk_helpers.h"
#include "class_directory.h"
#include "file_read.h"
#include "file_replace.h"
#include "finite_values.h"
#include "host_interface.h"
#include "host_strings.h"
#include "mtl.h"
#include "reference_slots.h"
#include <zlib.h>

namespace {

// Chunk layout of a scene file.
constexpr USHORT kHeaderChunk = 0x2000;
// The nodes chunk holds one node chunk per node. The objects chunk holds one object chunk per
// object, each with a class chunk, a refs chunk and a data chunk, always in that order.
constexpr USHORT kNodesChunk = 0x2100;
constexpr USHORT kNodeChunk = 0x2110;
constexpr USHORT kObjectsChunk = 0x2200;
constexpr USHORT kObjectChunk = 0x2210;
constexpr USHORT kClassChunk = 0x2211;
constexpr USHORT kRefsChunk = 0x2212;
constexpr USHORT kDataChunk = 0x2213;

constexpr char kMagic[4] = {'O', 'R', 'V', 'S'};
// The reader refuses any version other than this one.
constexpr int kFormatVersion = 1;
// The header chunk: its 6-byte chunk header, the magic, the version and a CRC-32 of every byte
// after it, so damage anywhere in the body is refused before anything is read from it.
constexpr std::size_t kHeaderBytes = 6 + 4 + 4 + 4;

// zlib's crc32 is seeded with its own initial value, crc32(0, Z_NULL, 0). Save and load therefore
// agree for any byte range.
unsigned int checksum(const unsigned char* data, std::size_t size) {
    return static_cast<unsigned int>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// What a reference points at, as stored.
enum RefKind : int { ref_null = 0, ref_object = 1, ref_node = 2 };

// parent is 0 for a node directly under the root. objectIndex is -1 when the node has no object.
struct NodeRecord {
    ULONG handle;
    ULONG parent;
    DWORD wireColor;
    int selected;
    int objectIndex;
    float nodeTM[12];
    float objectOffset[12];
};

struct ClassRecord {
    SClass_ID sclass;
    ULONG classA, classB;
    // For a parameter block: its owner's class and the block's ID.
    SClass_ID ownerSClass;
    ULONG ownerA, ownerB;
    int blockId;
};

struct RefRecord {
    int kind;
    int value;  // object index or node handle
};

// Records go to the file whole, so none may hold a padding byte: it would carry whatever memory
// held before and make two saves of one scene differ.
static_assert(sizeof(NodeRecord) == 5 * 4 + 24 * 4 && sizeof(ClassRecord) == 7 * 4 && sizeof(RefRecord) == 2 * 4);

// Row-major 4x3 layout: row r, column c goes to out[r * 3 + c]. For example, the translation row
// (r = 3) lands in out[9..11].
void storeMatrix(const Matrix3& m, float out[12]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = m[r][c];
}

Matrix3 loadMatrix(const float in[12]) {
    Matrix3 m;
    for (int r = 0; r < 4; ++r) m.SetRow(r, Point3(in[r * 3], in[r * 3 + 1], in[r * 3 + 2]));
    return m;
}

// Writes the value's raw bytes, so T must have no padding and no pointers; this is why the records
// are checked by static_assert.
template <class T>
void write(ISave& s, const T& value) {
    WriteBytes(&s, &value, sizeof value);
}

template <class T>
bool read(ILoad& l, T& value) {
    return ReadValue(&l, value);
}

// The length is written as an int and the bytes follow without a terminator.
void writeString(ISave& s, const std::string& text) {
    write(s, static_cast<int>(text.size()));
    WriteBytes(&s, text.data(), text.size());
}

// The stored size is checked against the chunk's length before the resize. A corrupt size such as
// 1000000 in a 40-byte chunk is refused without allocating, and a size of 0 reads nothing.
bool readString(ILoad& l, std::string& text) {
    int size = 0;
    if (!read(l, size) || size < 0 || static_cast<ULONG>(size) > l.CurChunkLength()) return false;
    text.resize(size);
    ULONG n = 0;
    return size == 0 || (l.Read(text.data(), static_cast<ULONG>(size), &n) == IO_OK && n == static_cast<ULONG>(size));
}

// Every non-node target reachable from the nodes' objects, each once, in the order reached.
class ObjectTable {
public:
    // The first call for a target gives it the next index, and later calls return that same index.
    // A target shared by several holders is therefore stored once.
    int IndexOf(ReferenceTarget* target) {
        auto [it, added] = index.try_emplace(target, static_cast<int>(objects.size()));
        if (added) objects.push_back(target);
        return it->second;
    }
    // Loops by index, not by iterator, because IndexOf appends while the loop runs. Objects added
    // here are visited too, so the table ends up closed under references. Nodes are left out
    // because they travel as node records.
    void Close() {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ReferenceTarget* t = objects[i];
            for (int r = 0; r < t->NumRefs(); ++r) {
                RefTargetHandle ref = t->GetReference(r);
                if (ref && ref->SuperClassID() != BASENODE_CLASS_ID) IndexOf(ref);
            }
        }
    }
    const std::vector<ReferenceTarget*>& Objects() const { return objects; }

private:
    std::map<ReferenceTarget*, int> index;
    std::vector<ReferenceTarget*> objects;
};

// A node is stored by its handle and an object by its table index. After Close every such object
// already has an index, so no new one is added here.
RefRecord encodeRef(RefTargetHandle ref, ObjectTable& table) {
    if (!ref) return {ref_null, 0};
    if (ref->SuperClassID() == BASENODE_CLASS_ID) return {ref_node, static_cast<int>(static_cast<INode*>(ref)->GetHandle())};
    return {ref_object, table.IndexOf(ref)};
}

// A parameter block is not found by its own class ID alone. Its owner's class and its block ID are
// kept so the loader can find the block's descriptor. For every other class blockId stays -1 and
// the owner fields stay 0. Returns false when the block's descriptor has no class descriptor.
bool classRecordOf(ReferenceTarget* t, ClassRecord& rec) {
    rec = {t->SuperClassID(), t->ClassID().PartA(), t->ClassID().PartB(), 0, 0, 0, -1};
    if (rec.sclass != PARAMETER_BLOCK2_CLASS_ID) return true;
    auto* block = static_cast<IParamBlock2*>(t);
    ClassDesc2* cd = block->GetDesc()->cd;
    if (!cd) return false;
    rec.ownerSClass = cd->SuperClassID();
    rec.ownerA = cd->ClassID().PartA();
    rec.ownerB = cd->ClassID().PartB();
    rec.blockId = block->ID();
    return true;
}

std::string describe(const ClassRecord& rec) {
    char text[96];
    std::snprintf(text, sizeof text, "super class 0x%x, class ID (0x%x, 0x%x)", rec.sclass, rec.classA, rec.classB);
    return text;
}

// A scene read from a file, not yet put in place: nothing is wired until all of it has loaded.
struct LoadedScene {
    // A temporary root with handle 0 that owns every loaded node. It goes to the host only on
    // success and otherwise is destroyed with its nodes.
    std::unique_ptr<INode> root{new INode(0)};
    // Handle to node, used to find parents while reading and to resolve node references later.
    std::map<ULONG, INode*> nodes;
    std::vector<std::pair<INode*, int>> nodeObjects;
    std::vector<std::pair<INode*, int>> nodeMtls;
    // objects, classes, refs and postLoad are parallel and indexed by object index.
    std::vector<ReferenceTarget*> objects;
    std::vector<ClassRecord> classes;
    std::vector<std::vector<RefRecord>> refs;
    std::vector<std::vector<PostLoadCallback*>> postLoad;  // what each object asked for

    // Once wire() has run, the objects are held by references or were already deleted by
    // releaseUnreached, so they are not deleted here.
    ~LoadedScene() {
        // Objects that were never wired belong to nobody yet.
        if (!wired)
            for (ReferenceTarget* t : objects) t->DeleteThis();
    }
    bool wired = false;
};

class SceneReader {
public:
    SceneReader(MemoryLoad& l, std::string& e) : in(l), error(e) {}

    // The checksum is compared against the raw bytes right after the header is parsed. A damaged
    // body is therefore refused before any object is created or loads its data.
    bool Read(LoadedScene& scene, std::span<const unsigned char> bytes) {
        if (in.OpenChunk() != IO_OK || in.CurChunkID() != kHeaderChunk) return fail("not a scene file");
        char magic[4];
        int version = 0;
        unsigned int crc = 0;
        if (!read(in, magic) || std::memcmp(magic, kMagic, 4) != 0) return fail("not a scene file");
        if (!read(in, version) || version != kFormatVersion) return fail("unsupported scene file version");
        // The header chunk must hold exactly the magic, the version and the CRC. This puts the
        // body at offset kHeaderBytes, where the checksum starts.
        if (in.CurChunkLength() != kHeaderBytes - 6 || !read(in, crc) || in.CloseChunk() != IO_OK)
            return fail("damaged header");
        if (crc != checksum(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes))
            return fail("the file is damaged (its checksum does not match)");
        if (!expect(kNodesChunk) || !readNodes(scene) || in.CloseChunk() != IO_OK) return fail("damaged node list");
        if (!expect(kObjectsChunk)) return fail("damaged object list");
        if (!readObjects(scene)) return false;
        if (in.CloseChunk() != IO_OK) return fail("damaged object list");
        return checkRefs(scene);
    }

private:
    // Only the first message is kept. A caller's general message, such as "damaged object list"
    // after create() has failed, does not replace the specific one. It always returns false so
    // callers can write return fail(...).
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // On success the chunk stays open, and the caller must close it.
    bool expect(USHORT id) { return in.OpenChunk() == IO_OK && in.CurChunkID() == id; }

    // Reads node chunks until IO_END, and any other result counts as damage. A parent must appear
    // before its children, handle 0 is kept for the root, and a repeated handle is refused.
    bool readNodes(LoadedScene& scene) {
        IOResult res;
        while ((res = in.OpenChunk()) == IO_OK) {
            NodeRecord rec{};
            std::string name;
            if (in.CurChunkID() != kNodeChunk || !read(in, rec) || !readString(in, name)) return false;
            // The material's index follows the name; a file written before nodes had materials
            // ends the chunk there.
            int mtlIndex = -1;
            // Counts the bytes up to the end of the name: the record, the name's int length and
            // the name. If the chunk is longer than that, a material index follows.
            const std::size_t named = sizeof rec + sizeof(int) + name.size();
            if (in.CurChunkLength() > named && !read(in, mtlIndex)) return false;
            if (!AllFinite(rec.nodeTM) || !AllFinite(rec.objectOffset)) return false;
            auto parent = rec.parent == 0 ? scene.nodes.end() : scene.nodes.find(rec.parent);
            if ((rec.parent != 0 && parent == scene.nodes.end()) || rec.handle == 0 || scene.nodes.count(rec.handle))
                return false;
            // The node is attached at once, so scene.root owns it even if a later node fails.
            auto* node = new INode(rec.handle);
            (rec.parent == 0 ? scene.root.get() : parent->second)->AttachChild(node);
            node->SetName(ToMSTR(name).c_str());
            node->SetWireColor(rec.wireColor);
            node->SetSelected(rec.selected != 0);
            node->SetNodeTM(0, loadMatrix(rec.nodeTM));
            node->SetObjOffsetTM(loadMatrix(rec.objectOffset));
            scene.nodes[rec.handle] = node;
            scene.nodeObjects.emplace_back(node, rec.objectIndex);
            scene.nodeMtls.emplace_back(node, mtlIndex);
            if (in.CloseChunk() != IO_OK) return false;
        }
        return res == IO_END;
    }

    // An ordinary class is made by its descriptor's Create. A parameter block is made from the
    // owner's descriptor whose block ID matches, with no owner set. It fails when the owner is
    // missing or none of its blocks matches.
    ReferenceTarget* create(const ClassRecord& rec) {
        ClassDirectory& dir = TheClassDirectory();
        if (rec.sclass != PARAMETER_BLOCK2_CLASS_ID) {
            ClassDesc* cd = dir.Find(rec.sclass, Class_ID(rec.classA, rec.classB));
            if (!cd) {
                fail("the scene uses a class no loaded module offers: " + describe(rec));
                return nullptr;
            }
            auto* made = static_cast<ReferenceTarget*>(cd->Create(TRUE));
            if (!made) fail("could not create an object of " + describe(rec));
            return made;
        }
        ClassDesc* owner = dir.Find(rec.ownerSClass, Class_ID(rec.ownerA, rec.ownerB));
        for (int i = 0; owner && i < owner->NumParamBlockDescs(); ++i)
            if (owner->GetParamBlockDesc(i)->ID == rec.blockId)
                return CreateParameterBlock2(owner->GetParamBlockDesc(i), nullptr);
        fail("the scene holds a parameter block of a class no loaded module offers");
        return nullptr;
    }

    // Each object is pushed to scene.objects right after creation, so LoadedScene's destructor
    // deletes it if anything later fails.
    bool readObjects(LoadedScene& scene) {
        IOResult res;
        while ((res = in.OpenChunk()) == IO_OK) {
            ClassRecord rec{};
            if (in.CurChunkID() != kObjectChunk || !expect(kClassChunk) || !read(in, rec) || in.CloseChunk() != IO_OK)
                return fail("damaged object record");
            ReferenceTarget* obj = create(rec);
            if (!obj) return false;
            scene.objects.push_back(obj);
            scene.classes.push_back(rec);
            // The list is as long as its chunk holds; the count stored before it only confirms that.
            std::vector<RefRecord> refs;
            int count = 0;
            if (!expect(kRefsChunk) || !read(in, count) || !ReadArray(&in, refs, sizeof count) ||
                static_cast<std::size_t>(count) != refs.size() || in.CloseChunk() != IO_OK)
                return fail("damaged reference list");
            scene.refs.push_back(std::move(refs));
            if (!expect(kDataChunk)) return fail("damaged object data");
            if (obj->Load(&in) != IO_OK) return fail("an object's data could not be read: " + describe(rec));
            // The callbacks that this object's Load registered are kept per object. If the object
            // is released, they are dropped with it.
            scene.postLoad.push_back(in.TakePostLoadCallbacks());
            // The first close ends the data chunk, the second the object chunk.
            if (in.CloseChunk() != IO_OK || in.CloseChunk() != IO_OK) return fail("damaged object data");
        }
        return res == IO_END || fail("damaged object list");
    }

    // Every reference the file names, checked against what its slot takes before anything is
    // wired: a node's object and material, then each object's references in turn.
    bool checkRefs(LoadedScene& scene) {
        // An index of -1 means "none" and is accepted with a null target. With 3 objects, index 3
        // or -2 is refused.
        const int count = static_cast<int>(scene.objects.size());
        auto objectAt = [&](int index, ReferenceTarget*& target) {
            target = index >= 0 && index < count ? scene.objects[index] : nullptr;
            return index >= -1 && index < count;
        };
        for (auto* list : {&scene.nodeObjects, &scene.nodeMtls}) {
            // Slot 0 is the node's object and slot 1 its material, matching the wording in fits().
            const int slot = list == &scene.nodeObjects ? 0 : 1;
            for (auto& [node, index] : *list) {
                ReferenceTarget* target = nullptr;
                if (!objectAt(index, target)) return fail("a node points at something that is not in the file");
                if (!fits(node, slot, target)) return false;
            }
        }
        for (int i = 0; i < count; ++i) {
            const std::vector<RefRecord>& refs = scene.refs[i];
            // Fewer records than NumRefs is allowed, and the remaining slots are left as the
            // object made them.
            if (static_cast<int>(refs.size()) > scene.objects[i]->NumRefs())
                return fail("an object holds more references than its class has");
            for (int r = 0; r < static_cast<int>(refs.size()); ++r) {
                ReferenceTarget* target = nullptr;
                if (!resolve(scene, refs[r], target))
                    return fail("a reference points at something that is not in the file");
                if (!fits(scene.objects[i], r, target)) return false;
            }
        }
        return true;
    }

    // The target a stored reference names; false when the file holds no such node or object.
    static bool resolve(const LoadedScene& scene, const RefRecord& ref, ReferenceTarget*& target) {
        target = nullptr;
        switch (ref.kind) {
            case ref_null: return true;
            case ref_node: {
                auto node = scene.nodes.find(static_cast<ULONG>(ref.value));
                if (node == scene.nodes.end()) return false;
                target = node->second;
                return true;
            }
            case ref_object:
                if (ref.value < 0 || ref.value >= static_cast<int>(scene.objects.size())) return false;
                target = scene.objects[ref.value];
                return true;
            default: return false;
        }
    }

    // SlotTakes decides whether the target fits. The message names the holder, the target and the
    // slot; for a node the slot is named as its object or its material.
    bool fits(ReferenceTarget* holder, int slot, ReferenceTarget* target) {
        if (SlotTakes(holder, slot, target)) return true;
        const bool node = holder->SuperClassID() == BASENODE_CLASS_ID;
        const std::string where = node ? (slot == 0 ? "as its object" : "as its material")
                                       : "in reference " + std::to_string(slot);
        return fail(DescribeTarget(holder) + " points at " + DescribeTarget(target) + " " + where +
                    ", which cannot hold it");
    }

    MemoryLoad& in;
    std::string& error;
};

// Objects that no node reaches, directly or through other objects, are kept by nothing. They go
// before anything is wired, while each still holds nothing but what it made itself, so releasing
// one never releases another that is still to be visited.
void releaseUnreached(LoadedScene& scene) {
    // A depth-first walk from every node's object and material along object references. The
    // reached check happens on pop, so cycles and shared objects are visited once. Every index
    // here was checked to be in range by checkRefs.
    std::vector<bool> reached(scene.objects.size(), false);
    std::vector<int> pending;
    for (auto& [node, index] : scene.nodeObjects)
        if (index >= 0) pending.push_back(index);
    for (auto& [node, index] : scene.nodeMtls)
        if (index >= 0) pending.push_back(index);
    while (!pending.empty()) {
        int i = pending.back();
        pending.pop_back();
        if (reached[i]) continue;
        reached[i] = true;
        for (const RefRecord& ref : scene.refs[i])
            if (ref.kind == ref_object) pending.push_back(ref.value);
    }
    for (std::size_t i = 0; i < scene.objects.size(); ++i)
        if (!reached[i]) {
            scene.objects[i]->DeleteThis();
            // Nulled so that wire() and the post-load callbacks skip the deleted object.
            scene.objects[i] = nullptr;
        }
}

void wire(LoadedScene& scene) {
    // Set first, so the destructor no longer deletes anything: from here on each object is either
    // deleted or held by a reference.
    scene.wired = true;
    releaseUnreached(scene);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        ReferenceTarget* maker = scene.objects[i];
        if (!maker) continue;
        for (std::size_t r = 0; r < scene.refs[i].size(); ++r) {
            const RefRecord& rec = scene.refs[i][r];
            // Only reached objects get here, and everything they reference was reached too, so an
            // object target is never null. Node handles were checked by resolve, so operator[]
            // finds an existing entry.
            RefTargetHandle target = rec.kind == ref_object ? scene.objects[rec.value]
                                     : rec.kind == ref_node ? scene.nodes[static_cast<ULONG>(rec.value)]
                                                            : nullptr;
            maker->ReplaceReference(static_cast<int>(r), target);
        }
    }
    for (auto& [node, index] : scene.nodeObjects)
        if (index >= 0) node->ReplaceReference(0, scene.objects[index]);
    for (auto& [node, index] : scene.nodeMtls)
        if (index >= 0) node->SetMtl(static_cast<Mtl*>(scene.objects[index]));
}

}  // namespace

bool SaveScene(const std::string& path, std::string& error, FileReplacement* batch) {
    MemorySave out;

    // Every node before its children, so loading attaches each node to one already made.
    const std::vector<INode*> nodes = TheHost().Scene().Nodes();
    ObjectTable table;
    out.BeginChunk(kNodesChunk);
    for (INode* node : nodes) {
        // A node under the root is stored with parent 0. Its object gets a table index here, so
        // the objects of the nodes take the first indices.
        NodeRecord rec{node->GetHandle(), node->GetParentNode()->IsRootNode() ? 0u : node->GetParentNode()->GetHandle(),
                       node->GetWireColor(), node->Selected(), node->GetObjOrWSMRef() ? table.IndexOf(node->GetObjOrWSMRef()) : -1,
                       {}, {}};
        storeMatrix(node->GetNodeTM(0), rec.nodeTM);
        storeMatrix(node->GetObjOffsetTM(), rec.objectOffset);
        out.BeginChunk(kNodeChunk);
        write(out, rec);
        writeString(out, ToUtf8(node->GetName()));
        // The material index follows the name, which is where readNodes looks for it.
        write(out, node->GetMtl() ? table.IndexOf(node->GetMtl()) : -1);
        out.EndChunk();
    }
    out.EndChunk();

    // Runs after every node has been written, so every object and material the nodes use is in the
    // table before the closure is taken.
    table.Close();
    out.BeginChunk(kObjectsChunk);
    for (ReferenceTarget* t : table.Objects()) {
        ClassRecord rec{};
        if (!classRecordOf(t, rec)) {
            error = "a parameter block without a class cannot be saved";
            return false;
        }
        out.BeginChunk(kObjectChunk);
        out.BeginChunk(kClassChunk);
        write(out, rec);
        out.EndChunk();
        out.BeginChunk(kRefsChunk);
        std::vector<RefRecord> refs;
        for (int r = 0; r < t->NumRefs(); ++r) refs.push_back(encodeRef(t->GetReference(r), table));
        write(out, static_cast<int>(refs.size()));
        WriteBytes(&out, refs.data(), refs.size() * sizeof(RefRecord));
        out.EndChunk();
        out.BeginChunk(kDataChunk);
        // Returning here writes nothing to path, because the file is only replaced at the end.
        if (t->Save(&out) != IO_OK) {
            error = "an object could not save its data: " + describe(rec);
            return false;
        }
        out.EndChunk();
        out.EndChunk();
    }
    out.EndChunk();

    // The body is built first so that the header, written separately, can carry its checksum. The
    // two are written back to back as parts.
    const std::vector<unsigned char>& body = out.Bytes();
    MemorySave header;
    header.BeginChunk(kHeaderChunk);
    write(header, kMagic);
    write(header, kFormatVersion);
    write(header, checksum(body.data(), body.size()));
    header.EndChunk();

    const std::span<const unsigned char> parts[] = {header.Bytes(), body};
    return ReplaceFileContent(path, parts, error, batch);
}

// Puts the CRC in the header's last four bytes, just before the body. It does not check that the
// bytes are a scene file.
void StampSceneChecksum(std::span<unsigned char> bytes) {
    if (bytes.size() < kHeaderBytes) return;
    unsigned int crc = checksum(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    std::memcpy(bytes.data() + kHeaderBytes - sizeof crc, &crc, sizeof crc);
}

// in must outlive the post-load callbacks, which are passed &in after wiring. Errors from the
// reader are prefixed with the path.
bool LoadScene(const std::string& path, std::string& error) {
    std::string content;
    if (!ReadFileContent(path, content, error)) return false;
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    MemoryLoad in(bytes.data(), bytes.size());
    LoadedScene scene;
    SceneReader reader(in, error);
    if (!reader.Read(scene, bytes)) {
        error = path + ": " + error;
        return false;
    }
    wire(scene);
    // Only objects the wiring kept are asked: the others are gone with their callbacks.
    for (std::size_t i = 0; i < scene.objects.size(); ++i)
        if (scene.objects[i])
            for (PostLoadCallback* cb : scene.postLoad[i]) cb->proc(&in);
    TheHost().ReplaceScene(std::move(scene.root));
    return true;
}
