/*
 * Keeps every live GDI object in one map keyed by the object's own address and guarded by one
 * mutex, so a lookup answers only for handles that were added and not yet removed.
 */
#include "gdi_object_table.h"

#include <mutex>
#include <unordered_map>

namespace {

std::mutex tableLock;

std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>& Table() {
    // The map is allocated and never destroyed, so calls made from other static destructors at
    // exit still find it alive.
    static auto& table = *new std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>;
    return table;
}

}  // namespace

HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) {
    HGDIOBJ handle = object.get();
    std::lock_guard lock(tableLock);
    Table().emplace(handle, std::move(object));
    return handle;
}

GdiObject* FindGdiObject(HGDIOBJ handle) {
    std::lock_guard lock(tableLock);
    const auto it = Table().find(handle);
    return it == Table().end() ? nullptr : it->second.get();
}

bool RemoveGdiObject(HGDIOBJ handle) {
    std::lock_guard lock(tableLock);
    const auto it = Table().find(handle);
    // Stock objects and objects still selected into a device context stay in the table, and the
    // caller gets false.
    if (it == Table().end() || it->second->stock || it->second->selections > 0) return false;
    Table().erase(it);
    return true;
}
