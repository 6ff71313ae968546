/*
 * Builds the object of one node of a scene description from one of four forms. MakeObject picks
 * the form by the first key it finds, checking shape or lines, then mesh, then class. Each maker
 * uses OnlyKeys to refuse keys that belong to another form. Shapes and meshes are built here point
 * by point; class objects come from a module's class descriptor and keep their params for a later
 * step.
 */
#include "description_objects.h"

#include <array>
#include "class_directory.h"
#include "host_strings.h"
#include "spline_shape.h"
#include "tri_object.h"

namespace {

bool readClosed(const Json& desc, bool& closed, std::string& error) {
    // Lines are open unless the key says otherwise.
    closed = false;
    if (!desc.contains("closed")) return true;
    if (!desc["closed"].is_boolean()) {
        error = "\"closed\" must be true or false, got " + Shown(desc["closed"]);
        return false;
    }
    closed = desc["closed"].get<bool>();
    return true;
}

struct Line {
    std::vector<Point3> points;
    bool closed = false;
};

bool readLine(const Json& desc, const char* pointsKey, Line& line, std::string& error) {
    if (!ReadPoints(desc[pointsKey], line.points, error) || !readClosed(desc, line.closed, error)) return false;
    // One point, or an empty list, is rejected: a line needs at least 2 points.
    if (line.points.size() >= 2) return true;
    error = "a line needs at least 2 points";
    return false;
}

bool makeShape(const Json& desc, DescribedObject& made, std::string& error) {
    std::vector<Line> lines;
    if (desc.contains("shape")) {
        // The single-line form allows only shape and closed, so a stray lines, mesh or class key
        // next to shape is an error rather than ignored.
        if (!OnlyKeys(desc, {"shape", "closed"}, error)) return false;
        lines.emplace_back();
        if (!readLine(desc, "shape", lines.back(), error)) return false;
    } else {
        if (!OnlyKeys(desc, {"lines"}, error)) return false;
        // An empty list is refused, so every shape holds at least one line.
        if (!desc["lines"].is_array() || desc["lines"].empty()) {
            error = "\"lines\" must be a list of {\"points\": [...], \"closed\": ...}";
            return false;
        }
        // Example: {"lines": [{"points": [[0,0,0],[1,0,0]]}, {"points": [[0,1,0],[1,1,0],[1,2,0]],
        // "closed": true}]} makes a shape of an open 2-point line and a closed 3-point line.
        for (const Json& l : desc["lines"]) {
            lines.emplace_back();
            if (!l.is_object() || !l.contains("points")) {
                error = "each line must be {\"points\": [...], \"closed\": ...}, got " + Shown(l);
                return false;
            }
            if (!OnlyKeys(l, {"points", "closed"}, error) || !readLine(l, "points", lines.back(), error)) return false;
        }
    }
    auto* shape = new SplineShape();
    for (const Line& line : lines) {
        PolyLine& out = shape->shape.NewLine();
        for (const Point3& p : line.points) out.Append(PolyPt(p));
        if (line.closed) out.Close();
    }
    made.object = shape;
    return true;
}

bool readFaces(const Json& faces, int numVerts, std::vector<std::array<int, 3>>& out, std::string& error) {
    if (!faces.is_array()) {
        error = "\"faces\" must be a list of [a, b, c] vertex indices";
        return false;
    }
    for (const Json& f : faces) {
        long long v[3] = {};
        bool ok = f.is_array() && f.size() == 3;
        // Indices run from 0 to numVerts - 1. With 4 vertices, [0, 1, 3] passes and [0, 1, 4]
        // fails; with none, every face fails, though an empty face list still passes.
        for (std::size_t i = 0; ok && i < 3; ++i) ok = ReadInteger(f[i], 0, numVerts - 1, v[i]);
        if (!ok) {
            error = "a face must be [a, b, c] with vertex indices 0 to " + std::to_string(numVerts - 1) + ", got " +
                    Shown(f);
            return false;
        }
        out.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])});
    }
    return true;
}

bool makeMesh(const Json& desc, DescribedObject& made, std::string& error) {
    const Json& m = desc["mesh"];
    if (!OnlyKeys(desc, {"mesh"}, error)) return false;
    if (!m.is_object() || !m.contains("verts") || !m.contains("faces")) {
        error = "\"mesh\" must be {\"verts\": [...], \"faces\": [...]}";
        return false;
    }
    std::vector<Point3> verts;
    std::vector<std::array<int, 3>> faces;
    if (!OnlyKeys(m, {"verts", "faces"}, error) || !ReadPoints(m["verts"], verts, error) ||
        !readFaces(m["faces"], static_cast<int>(verts.size()), faces, error))
        return false;
    auto* tri = new TriObject();
    Mesh& mesh = tri->GetMesh();
    // Counts are set before any vertex or face is written, since the writes index into the arrays
    // these calls size.
    mesh.setNumVerts(static_cast<int>(verts.size()));
    mesh.setNumFaces(static_cast<int>(faces.size()));
    for (std::size_t i = 0; i < verts.size(); ++i) mesh.setVert(static_cast<int>(i), verts[i]);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        mesh.faces[i].setVerts(faces[i][0], faces[i][1], faces[i][2]);
        mesh.faces[i].setEdgeVisFlags(1, 1, 1);
    }
    mesh.InvalidateGeomCache();
    made.object = tri;
    return true;
}

// Nodes hold geometry: of classes sharing a name, the geometric object or shape is meant.
ClassDesc* findObjectClass(const MSTR& name) {
    ClassDirectory& dir = TheClassDirectory();
    ClassDesc* cd = dir.FindByName(name, GEOMOBJECT_CLASS_ID);
    return cd ? cd : dir.FindByName(name, SHAPE_CLASS_ID);
}

bool makeClassObject(const Json& desc, DescribedObject& made, std::string& error) {
    if (!desc["class"].is_string()) {
        error = "\"class\" must be a class name, got " + Shown(desc["class"]);
        return false;
    }
    if (!OnlyKeys(desc, {"class", "params"}, error)) return false;
    std::string name = desc["class"].get<std::string>();
    ClassDesc* cd = findObjectClass(ToMSTR(name));
    if (!cd) {
        error = "no loaded module offers an object class named \"" + name + "\"";
        return false;
    }
    // Geometric objects and shapes are objects: the descriptor hands one over as such.
    made.object = static_cast<Object*>(cd->Create(FALSE));
    if (!made.object) {
        error = "class \"" + name + "\" could not make an object";
        return false;
    }
    made.cd = cd;
    // made.cd and made.params are set only here; shapes and meshes keep the null values MakeObject
    // reset them to.
    made.params = desc.contains("params") ? &desc["params"] : nullptr;
    return true;
}

}  // namespace

bool MakeObject(const Json& desc, DescribedObject& made, std::string& error) {
    // Resetting first means no object or params from an earlier call remain when this one fails.
    made = {};
    if (!desc.is_object()) {
        error = "\"object\" must be an object, got " + Shown(desc);
        return false;
    }
    if (desc.contains("shape") || desc.contains("lines")) return makeShape(desc, made, error);
    if (desc.contains("mesh")) return makeMesh(desc, made, error);
    if (desc.contains("class")) return makeClassObject(desc, made, error);
    error = "\"object\" needs one of \"shape\", \"lines\", \"mesh\" or \"class\"";
    return false;
}
