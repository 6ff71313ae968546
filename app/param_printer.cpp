/*
 * Formats the parameter blocks of a node's object as tables, giving each parameter's name, type
 * and value at time 0. PrintParams walks the object's blocks, and printBlock walks each block's
 * descriptor. tableText compares the entryText of every entry with defaultText, so the two must
 * word a value identically for entries that match the default to be folded into "rest" or "all".
 */
#include "param_printer.h"

#include <string>
#include "host_text.h"
#include "inode.h"
#include "text_table.h"
#include "value_text.h"

namespace {

// Reads entry i at time 0 according to the base type. Any other type is fetched as a reference
// target and shown as "a" followed by its class name, or "empty" when the entry is unset.
std::string entryText(IParamBlock2* block, const ParamDef& def, int i) {
    switch (BaseType(def.type)) {
        case TYPE_FLOAT: return FloatText(block->GetFloat(def.id, 0, i));
        case TYPE_INT: return std::to_string(block->GetInt(def.id, 0, i));
        case TYPE_BOOL: return block->GetInt(def.id, 0, i) ? "true" : "false";
        case TYPE_INODE: {
            INode* node = block->GetINode(def.id, 0, i);
            return node ? QuotedName(node) : "empty";
        }
        default: {
            ReferenceTarget* target = block->GetReferenceTarget(def.id, 0, i);
            if (!target) return "empty";
            MSTR name;
            target->GetClassName(name);
            return "a " + ToUtf8(name);
        }
    }
}

// What a fresh block holds in every entry of the parameter.
std::string defaultText(const ParamDef& def) {
    switch (BaseType(def.type)) {
        case TYPE_FLOAT: return FloatText(def.def);
        case TYPE_INT: return std::to_string(static_cast<int>(def.def));
        case TYPE_BOOL: return def.def != 0.0f ? "true" : "false";
        default: return "empty";
    }
}

// Example: with a count of 3, entries 30, 40 and 45, and a default of 45, this gives "[0] 30  [1]
// 40  rest 45". When every entry differs, the two trailing spaces are cut off instead.
std::string tableText(IParamBlock2* block, const ParamDef& def) {
    std::string fallback = defaultText(def), text;
    int count = block->Count(def.id), differing = 0;
    for (int i = 0; i < count; ++i) {
        std::string entry = entryText(block, def, i);
        if (entry == fallback) continue;
        text += "[";
        text += std::to_string(i) + "] " + entry + "  ";
        ++differing;
    }
    // An empty table with a count of 0 also lands here and reads "all" followed by the default.
    if (differing == 0) return "all " + fallback;
    if (differing < count) return text + "rest " + fallback;
    return text.substr(0, text.size() - 2);
}

void printBlock(std::ostream& out, IParamBlock2* block) {
    ParamBlockDesc2* desc = block->GetDesc();
    out << "block \"" << ToUtf8(desc->int_name) << "\"\n";
    std::vector<TextRow> rows;
    for (const ParamDef& def : desc->paramdefs)
        rows.push_back({Utf8(def.internalName), TypeName(def.type),
                        IsTabType(def.type) ? tableText(block, def) : entryText(block, def, 0)});
    PrintTable(out, rows);
}

}  // namespace

void PrintParams(std::ostream& out, INode* node) {
    Object* object = node->GetObjectRef();
    out << "node \"" << Utf8(node->GetName()) << "\"\n";
    // A node without an object counts as having zero blocks and prints "no parameters".
    int blocks = object ? object->NumParamBlocks() : 0;
    if (blocks == 0) out << "  no parameters\n";
    // A null block at an index is skipped without printing anything.
    for (int i = 0; i < blocks; ++i)
        if (IParamBlock2* block = object->GetParamBlock(i)) printBlock(out, block);
}
