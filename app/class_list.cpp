#include "class_list.h"

#include <cstdio>
#include "host_text.h"
#include "module_host.h"
#include "text_table.h"

namespace {

std::string superClassText(SClass_ID sclass) {
    const char* kind = sclass == GEOMOBJECT_CLASS_ID ? "geometric object"
                       : sclass == SHAPE_CLASS_ID    ? "shape"
                       : sclass == WSM_CLASS_ID      ? "world-space modifier"
                       : sclass == TEXMAP_CLASS_ID   ? "texture map"
                                                     : "other";
    char text[64];
    std::snprintf(text, sizeof text, "%s (0x%lX)", kind, static_cast<unsigned long>(sclass));
    return text;
}

std::string classIdText(const Class_ID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "(0x%08lX, 0x%08lX)", static_cast<unsigned long>(id.PartA()),
                  static_cast<unsigned long>(id.PartB()));
    return text;
}

}  // namespace

void PrintClasses(std::ostream& out, const ModuleHost& module) {
    char version[16];
    std::snprintf(version, sizeof version, "0x%08lX", static_cast<unsigned long>(module.Version()));
    out << "module " << module.Path() << ": \"" << ToUtf8(module.Description()) << "\", version " << version << ", "
        << module.Classes().size() << (module.Classes().size() == 1 ? " class\n" : " classes\n");

    std::vector<TextRow> rows{{"name", "super class", "class ID", "category", "internal name"}};
    for (ClassDesc* cd : module.Classes())
        rows.push_back({Utf8(cd->ClassName()), superClassText(cd->SuperClassID()), classIdText(cd->ClassID()),
                        Utf8(cd->Category()), Utf8(cd->InternalName())});
    PrintTable(out, rows);
    for (int i : module.MissingClasses()) out << "  LibClassDesc(" << i << ") gives no class descriptor\n";
}
