/*
 * Prints one table row per node of the host's scene: its quoted name, class name, size and
 * position. className prefers the name the class directory holds for the object's super class and
 * class IDs, and falls back to the object's own class name. contents asks a shape for its
 * polylines at time 0 and any other object for its polygon count.
 */
#include "scene_info.h"

#include <string>
#include <vector>
#include "class_directory.h"
#include "host_interface.h"
#include "host_text.h"
#include "poly_shape.h"
#include "text_table.h"
#include "value_text.h"

namespace {

std::string className(Object* object) {
    if (ClassDesc* cd = TheClassDirectory().Find(object->SuperClassID(), object->ClassID()))
        return Utf8(cd->ClassName());
    MSTR name;
    object->GetClassName(name);
    return ToUtf8(name);
}

// Example: count(1, "line", "lines") gives "1 line", and count(0, "line", "lines") gives "0
// lines".
std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Sizes as the host sees them: a shape's polylines, or an object's polygon count.
std::string contents(Object* object) {
    if (object->IsShapeObject()) {
        PolyShape shape;
        // The shape is turned into polylines at time 0 so that its points and closed lines can be
        // counted.
        static_cast<ShapeObject*>(object)->MakePolyShape(0, shape);
        int points = 0, closed = 0;
        for (int i = 0; i < shape.numLines; ++i) {
            points += shape.lines[i].numPts;
            closed += shape.lines[i].IsClosed() ? 1 : 0;
        }
        return count(shape.numLines, "line", "lines") + ", " + count(points, "point", "points") + " (" +
               std::to_string(closed) + " closed)";
    }
    int faces = 0, verts = 0;
    // When PolygonCount returns false, the object is reported as having no mesh.
    if (!object->PolygonCount(0, faces, verts)) return "no mesh";
    return count(verts, "vertex", "vertices") + ", " + count(faces, "face", "faces");
}

}  // namespace

void PrintScene(std::ostream& out) {
    const std::vector<INode*> nodes = TheHost().Scene().Nodes();
    out << count(static_cast<int>(nodes.size()), "node", "nodes") << '\n';
    std::vector<TextRow> rows;
    for (INode* node : nodes) {
        Object* object = node->GetObjectRef();
        // The position is the translation of the node's transform at time 0.
        Point3 at = node->GetNodeTM(0).GetTrans();
        rows.push_back({QuotedName(node), object ? className(object) : "(no object)",
                        object ? contents(object) : "",
                        "at (" + FloatText(at.x) + ", " + FloatText(at.y) + ", " + FloatText(at.z) + ")"});
    }
    PrintTable(out, rows);
}
