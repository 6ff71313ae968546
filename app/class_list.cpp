/*
 * Prints a module's header line, then a table with a header row and one row per class descriptor
 * the module provides. Super class and class IDs are turned into readable text. A note follows for
 * each index the module reported without a descriptor.
 */
#include "class_list.h"

#include "host_text.h"
#include "module_host.h"
#include "text_table.h"
#include "value_text.h"

namespace {

std::string superClassText(SClass_ID sclass) {
    const char* kind = sclass == GEOMOBJECT_CLASS_ID ? "geometric object"
                       : sclass == SHAPE_CLASS_ID    ? "shape"
                       : sclass == WSM_CLASS_ID      ? "world-space modifier"
                       : sclass == TEXMAP_CLASS_ID   ? "texture map"
                                                     : "other";
    // Names the four super classes known here and labels every other one "other"; the ID in hex
    // always follows.
    return std::string(kind) + " (" + HexText(sclass, 1) + ")";
}

std::string classIdText(const Class_ID& id) {
    return std::string("(") + HexText(id.PartA()) + ", " + HexText(id.PartB()) + ")";
}

}  // namespace

void PrintClasses(std::ostream& out, const ModuleHost& module) {
    // A count of 1 reads "1 class"; any other count, zero included, reads "... classes".
    out << "module " << module.Path() << ": \"" << ToUtf8(module.Description()) << "\", version "
        << HexText(module.Version()) << ", " << module.Classes().size()
        << (module.Classes().size() == 1 ? " class\n" : " classes\n");

    std::vector<TextRow> rows{{"name", "super class", "class ID", "category", "internal name"}};
    for (ClassDesc* cd : module.Classes())
        rows.push_back({Utf8(cd->ClassName()), superClassText(cd->SuperClassID()), classIdText(cd->ClassID()),
                        Utf8(cd->Category()), Utf8(cd->InternalName())});
    PrintTable(out, rows);
    for (int i : module.MissingClasses()) out << "  LibClassDesc(" << i << ") gives no class descriptor\n";
}
