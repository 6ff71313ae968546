/*
 * Reads a node's modifier list from a scene description and puts each modifier on the matching
 * stack of the node. Entries are validated in a first pass; a second pass then creates and adds
 * the modifiers in list order. Each one is recorded with its class and its unread params for a
 * later step.
 */
#include "description_modifiers.h"

#include "class_directory.h"
#include "derived_object.h"
#include "host_strings.h"
#include "inode.h"

namespace {

// Of classes sharing a name (the terrain and its modifier do), the modifier is meant.
ClassDesc* findModifierClass(const MSTR& name) {
    ClassDirectory& dir = TheClassDirectory();
    ClassDesc* cd = dir.FindByName(name, WSM_CLASS_ID);
    // World-space is tried first, so a name that both kinds share yields the world-space class.
    return cd ? cd : dir.FindByName(name, OSM_CLASS_ID);
}

bool readEntry(const Json& entry, std::size_t index, DescribedModifier& out, std::string& error) {
    // Messages count entries from 1, so the third entry's reasons start with "modifier 3: ".
    std::string where = "modifier " + std::to_string(index + 1) + ": ";
    if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
        error = where + "an entry is an object with a \"class\" name, got " + Shown(entry);
        return false;
    }
    if (!OnlyKeys(entry, {"class", "params"}, error)) {
        error = where + error;
        return false;
    }
    std::string name = entry["class"].get<std::string>();
    out.cd = findModifierClass(ToMSTR(name));
    if (!out.cd) {
        error = where + "no loaded module offers a modifier class named \"" + name + "\"";
        return false;
    }
    // Points into the list, so the Json must outlive the recorded entries.
    out.params = entry.contains("params") ? &entry["params"] : nullptr;
    return true;
}

// The stack the modifier goes on, made when the node has none yet.
IDerivedObject* stackFor(INode* node, Modifier* mod) {
    if (mod->SuperClassID() == WSM_CLASS_ID) {
        node->CreateWSMDerivedObject();
        return node->GetWSMDerivedObject();
    }
    Object* obj = node->GetObjectRef();
    // A node whose object is already a stack reuses it, so successive object-space modifiers pile
    // onto one stack. Otherwise the object is wrapped in a new stack that becomes the node's
    // object.
    if (obj && IsDerivedObjectClass(obj->SuperClassID())) return static_cast<IDerivedObject*>(obj);
    IDerivedObject* stack = CreateDerivedObject(obj);
    node->SetObjectRef(stack);
    return stack;
}

}  // namespace

bool ApplyModifiers(const Json& list, INode* node, std::vector<DescribedModifier>& made, std::string& error) {
    if (!list.is_array()) {
        error = "\"modifiers\" must be a list of modifier entries, got " + Shown(list);
        return false;
    }
    std::vector<DescribedModifier> entries(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!readEntry(list[i], i, entries[i], error)) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Modifier classes make modifiers: the descriptor hands one over as such.
        entries[i].mod = static_cast<Modifier*>(entries[i].cd->Create(FALSE));
        if (!entries[i].mod) {
            error = "modifier " + std::to_string(i + 1) + ": its class could not make a modifier";
            return false;
        }
        stackFor(node, entries[i].mod)->AddModifier(entries[i].mod);
        made.push_back(entries[i]);
    }
    return true;
}
