/*
 * Maps each module handle to that module's constant resource tables in a mutex-guarded map. The
 * static ModuleResourceRegistration objects that modules construct while loading fill the map, and
 * their destructors empty it. A lookup finds the module's tables under the lock, then
 * binary-searches the ID-sorted spans for a string, a string block or a dialog template.
 */
#include "module_resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include "loader.h"

namespace {

std::mutex sectionsLock;

// Never destroyed: modules still loaded at exit withdraw their sections from their own destructors.
std::map<HINSTANCE, const ModuleResources*>& Sections() {
    static auto& sections = *new std::map<HINSTANCE, const ModuleResources*>;
    return sections;
}

const ModuleResources* SectionOf(HINSTANCE module) {
    std::lock_guard lock(sectionsLock);
    // Only the map lookup holds the lock; the tables it returns are constant and are searched
    // after it is released.
    auto it = Sections().find(module);
    return it == Sections().end() ? nullptr : it->second;
}

// The entry with the given ID in a table sorted by ID, or null.
template <typename Entry>
const Entry* FindById(std::span<const Entry> table, UINT id) {
    // lower_bound needs the table sorted by ID. The equality test rejects the next larger entry:
    // looking up 5 among IDs {3, 7} lands on 7 and gives null.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const Entry& e, UINT key) { return e.id < key; });
    return it != table.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

BOOL RegisterModuleResources(HINSTANCE module, const ModuleResources* resources) {
    if (!module || !resources) return FALSE;
    std::lock_guard lock(sectionsLock);
    // emplace leaves an existing entry as it is, so a second registration for the same module
    // returns FALSE and the first tables stay.
    return Sections().emplace(module, resources).second ? TRUE : FALSE;
}

void UnregisterModuleResources(HINSTANCE module, const ModuleResources* resources) {
    std::lock_guard lock(sectionsLock);
    auto it = Sections().find(module);
    // Only the tables that were registered are dropped, so a registration that failed because the
    // module already had tables does not remove them when it is destroyed.
    if (it != Sections().end() && it->second == resources) Sections().erase(it);
}

ModuleResourceRegistration::ModuleResourceRegistration(const ModuleResources& r)
    : module(ModuleHandleOf(&r)), resources(&r) {
    RegisterModuleResources(module, resources);
}

ModuleResourceRegistration::~ModuleResourceRegistration() { UnregisterModuleResources(module, resources); }

const ResourceString* FindStringResource(HINSTANCE module, WORD id) {
    const ModuleResources* section = SectionOf(module);
    return section ? FindById(section->strings, id) : nullptr;
}

bool HasStringBlock(HINSTANCE module, WORD id) {
    const ModuleResources* section = SectionOf(module);
    if (!section) return false;
    // A block is sixteen aligned IDs. For id 0x123, first is 0x120 and last is 0x12F, and the
    // block exists when the first entry at or after 0x120 is at most 0x12F.
    const UINT first = id & ~0xFu, last = id | 0xFu;
    auto it = std::lower_bound(section->strings.begin(), section->strings.end(), first,
                               [](const ResourceString& e, UINT key) { return e.id < key; });
    return it != section->strings.end() && it->id <= last;
}

const DialogResource* FindDialogResource(HINSTANCE module, LPCWSTR name) {
    // Templates are named by integer IDs only; the converter refuses any other name.
    if (!IS_INTRESOURCE(name)) return nullptr;
    const ModuleResources* section = SectionOf(module);
    return section ? FindById(section->dialogs, static_cast<UINT>(reinterpret_cast<UINT_PTR>(name))) : nullptr;
}
