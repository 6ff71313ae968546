/*
 * Checks JSON values against parameter-block descriptors and writes them into an object's blocks
 * at time 0. SetParams takes the names one by one: findParam locates the descriptor and the
 * object's block, setParam separates tables from single values, and setEntry dispatches by base
 * type to the number, bool and node setters. Errors are built from the inside out: a setter names
 * the value, setParam prefixes the entry, and SetParams prefixes the parameter. Values set before
 * a failure stay set.
 */
#include "param_setter.h"

#include <limits>
#include "class_desc.h"
#include "host_interface.h"
#include "host_text.h"
#include "value_text.h"

namespace {

struct Target {
    IParamBlock2* block;
    const ParamDef* def;
};

// The parameter of that internal name among the class's blocks, and the object's block holding it.
bool findParam(ClassDesc* cd, ReferenceTarget* object, const std::string& name, Target& target, std::string& error) {
    MSTR wanted = ToMSTR(name);
    for (int i = 0; i < cd->NumParamBlockDescs(); ++i) {
        ParamBlockDesc2* desc = cd->GetParamBlockDesc(i);
        const ParamDef* def = desc->GetParamDefByName(wanted.c_str());
        if (!def) continue;
        target = {object->GetParamBlockByID(desc->ID), def};
        if (target.block) return true;
        error = "parameter \"" + name + "\": the object has no block \"" + ToUtf8(desc->int_name) + "\"";
        return false;
    }
    error = "class \"" + Utf8(cd->ClassName()) + "\" has no parameter \"" + name + "\"";
    return false;
}

// What a value of the parameter must be: the whole value, or one entry of a table.
std::string expected(const ParamDef& def, bool wholeTable) {
    std::string noun = BaseType(def.type) == TYPE_FLOAT ? "a number"
                       : BaseType(def.type) == TYPE_INT  ? "an integer"
                       : BaseType(def.type) == TYPE_BOOL ? "true or false"
                                                         : "a node name or null";
    std::string range = def.hasRange ? " from " + RangeText(def) : "";
    if (wholeTable && IsTabType(def.type))
        return "a list of up to " + std::to_string(def.tableSize) + " entries, each " + noun + range;
    return noun + range;
}

bool wrongType(const ParamDef& def, const Json& value, std::string& error, bool wholeTable = false) {
    error = "expects " + expected(def, wholeTable) + ", got " + Shown(value);
    return false;
}

bool outOfRange(const ParamDef& def, const Json& value, std::string& error) {
    error = Shown(value) + " is out of range, allowed " + RangeText(def);
    return false;
}

bool setNumber(const Target& t, const Json& value, int entry, std::string& error) {
    const ParamDef& def = *t.def;
    if (BaseType(def.type) == TYPE_FLOAT) {
        if (!value.is_number()) return wrongType(def, value, error);
        float v = 0.0f;
        if (!ReadFloat(value, v) || !def.InRange(v)) return outOfRange(def, value, error);
        // When SetValue returns false, error is left empty, and SetParams then words the failure
        // as a refusal by the block.
        return t.block->SetValue(def.id, 0, v, entry);
    }
    if (!value.is_number_integer()) return wrongType(def, value, error);
    long long v = 0;
    // The value is bounded to the int range first, so the cast to int cannot wrap; after that it
    // is checked against the descriptor's range as a float.
    if (!ReadInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v) ||
        !def.InRange(static_cast<float>(v)))
        return outOfRange(def, value, error);
    return t.block->SetValue(def.id, 0, static_cast<int>(v), entry);
}

bool setNode(const Target& t, const Json& value, int entry, std::string& error) {
    // A JSON null clears the entry instead of looking up a node.
    if (value.is_null()) return t.block->SetValue(t.def->id, 0, static_cast<INode*>(nullptr), entry);
    if (!value.is_string()) return wrongType(*t.def, value, error);
    // The named node must already exist in the host's scene when this runs.
    INode* node = TheHost().GetINodeByName(ToMSTR(value.get<std::string>()).c_str());
    if (!node) {
        error = "no node named " + Shown(value);
        return false;
    }
    return t.block->SetValue(t.def->id, 0, node, entry);
}

bool setEntry(const Target& t, const Json& value, int entry, std::string& error) {
    switch (BaseType(t.def->type)) {
        case TYPE_FLOAT:
        case TYPE_INT: return setNumber(t, value, entry, error);
        case TYPE_BOOL:
            if (!value.is_boolean()) return wrongType(*t.def, value, error);
            // A boolean is stored in the block as the integer 1 or 0.
            return t.block->SetValue(t.def->id, 0, value.get<bool>() ? 1 : 0, entry);
        case TYPE_INODE: return setNode(t, value, entry, error);
        default:
            error = "a " + TypeName(t.def->type) + " parameter cannot be set from a description";
            return false;
    }
}

bool setParam(const Target& t, const Json& value, std::string& error) {
    if (!IsTabType(t.def->type)) return setEntry(t, value, 0, error);
    // A list longer than tableSize is refused before any entry is written. A shorter list fills
    // only the leading entries, and the later ones keep what they held.
    if (!value.is_array() || static_cast<int>(value.size()) > t.def->tableSize)
        return wrongType(*t.def, value, error, true);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (setEntry(t, value[i], static_cast<int>(i), error)) continue;
        // Example: a failure at index 2 reads "entry 2: expects ...".
        error = "entry " + std::to_string(i) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool SetParams(ClassDesc* cd, ReferenceTarget* object, const Json& params, std::string& error) {
    if (!params.is_object()) {
        error = "\"params\" must be an object of parameter names and values";
        return false;
    }
    for (const auto& [name, value] : params.items()) {
        Target target{};
        if (!findParam(cd, object, name, target, error)) return false;
        if (setParam(target, value, error)) continue;
        if (error.empty()) error = "the parameter block refused the value " + Shown(value);
        error = "parameter \"" + name + "\": " + error;
        return false;
    }
    return true;
}
