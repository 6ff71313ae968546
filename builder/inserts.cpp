#include "builder/surface_builder.h"

#include <cmath>
#include <new>
#include <utility>

#include "builder/node_poly_shape.h"
#include "inode.h"
#include "interval.h"
#include "param_block2.h"
#include "poly_shape.h"
#include "terrain/land_params.h"

namespace {

constexpr int kInitialInserts = 10;

// Storage of capacity default records from the host's heap; null when it cannot be had.
InsertPolyline* NewInsertStorage(int capacity) {
    void* raw = MaxHeapOperators::operator new(sizeof(InsertPolyline) * static_cast<size_t>(capacity), std::nothrow);
    if (!raw) return nullptr;
    auto* records = static_cast<InsertPolyline*>(raw);
    for (int i = 0; i < capacity; ++i) new (records + i) InsertPolyline();
    return records;
}

// Only the first count records can own points; the slots past them are default records.
void DeleteInsertStorage(InsertPolyline* records, int count) {
    for (int i = 0; i < count; ++i) records[i].~InsertPolyline();
    MaxHeapOperators::operator delete(records);
}

}  // namespace

int SurfaceBuilder::AddInsert(InsertPolyline&& record) {
    if (insertCount == insertCapacity) {
        const int grown = insertCapacity == 0 ? kInitialInserts : static_cast<int>(insertCapacity * 1.5);
        InsertPolyline* larger = grown > insertCapacity ? NewInsertStorage(grown) : nullptr;
        if (!larger) return -1;
        for (int i = 0; i < insertCount; ++i) larger[i] = std::move(inserts[i]);
        if (inserts) DeleteInsertStorage(inserts, insertCount);
        inserts = larger;
        insertCapacity = grown;
    }
    inserts[insertCount] = std::move(record);
    return insertCount++;
}

void SurfaceBuilder::FreeInserts() {
    if (inserts) DeleteInsertStorage(inserts, insertCount);
    inserts = nullptr;
    insertCount = insertCapacity = 0;
}

bool SurfaceBuilder::CollectInserts(IParamBlock2* block) {
    FreeInserts();
    inserts = NewInsertStorage(kInitialInserts);
    insertCapacity = inserts ? kInitialInserts : 0;
    for (int i = 0; i < kListSize; ++i) {
        INode* node = nullptr;
        int id = 0, type = 0, split = 0;
        Interval nodeValid = FOREVER, idValid = FOREVER, typeValid = FOREVER, splitValid = FOREVER;
        block->GetValue(pb_insert_node, 0, node, nodeValid, i);
        block->GetValue(pb_insert_id, 0, id, idValid, i);
        block->GetValue(pb_insert_type, 0, type, typeValid, i);
        block->GetValue(pb_insert_split, 0, split, splitValid, i);
        if (!node) continue;
        // An entry whose polylines find no memory is left out, as an unconvertible one is.
        try {
            AddNodeInserts(node, id, type, split);
        } catch (const std::bad_alloc&) {
        }
    }
    return true;
}

void SurfaceBuilder::AddNodeInserts(INode* node, int id, int type, int split) {
    PolyShape shape;
    if (!NodePolyShape(node, shape)) return;
    const Matrix3 tm = node->GetObjectTM(0);
    for (int l = 0; l < shape.numLines; ++l) {
        const PolyLine& line = shape.lines[l];
        // A point the library cannot place (infinite or not a number) would spoil the whole
        // triangulation, so it is left out of the outline.
        auto world = [&](int j) {
            const Point3 p = line[j].p * tm;
            return Point2(p.x, p.y);
        };
        auto finite = [](Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        int kept = 0;
        for (int j = 0; j < line.numPts; ++j) kept += finite(world(j)) ? 1 : 0;
        InsertPolyline record(kept, id, line.IsClosed() ? 1 : 0, type, split != 0 ? 1 : 0);
        int k = 0;
        for (int j = 0; j < line.numPts; ++j)
            if (finite(world(j))) record.points[k++] = world(j);
        AddInsert(std::move(record));
    }
}
