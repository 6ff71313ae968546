#pragma once
// Shapes as polylines: points in order, each line open or closed.
#include <vector>
#include "point3.h"
#include <windows.h>

class GraphicsWindow;
class Material;

constexpr DWORD POLYLINE_CLOSED = 1 << 0;

class PolyPt {
public:
    Point3 p;
    DWORD flags = 0;
    int aux = 0;

    PolyPt() = default;
    PolyPt(const Point3& ap, DWORD f = 0, int a = 0) : p(ap), flags(f), aux(a) {}
    bool operator==(const PolyPt&) const = default;
};

// numPts and pts mirror the storage, as the host exposes them.
class PolyLine {
public:
    int numPts = 0;
    PolyPt* pts = nullptr;
    DWORD flags = 0;

    PolyLine() = default;
    PolyLine(const PolyLine& o) { *this = o; }
    PolyLine& operator=(const PolyLine& o);

    int NumPts() const { return numPts; }
    PolyPt& operator[](int i) { return pts[i]; }
    const PolyPt& operator[](int i) const { return pts[i]; }
    // An open line with no points.
    void Init();
    void SetNumPts(int n, BOOL keep = TRUE);
    void Append(const PolyPt& pt);
    BOOL IsClosed() const { return (flags & POLYLINE_CLOSED) ? TRUE : FALSE; }
    void Close() { flags |= POLYLINE_CLOSED; }
    void Open() { flags &= ~POLYLINE_CLOSED; }

private:
    void sync();
    std::vector<PolyPt> store;
};

// numLines and lines mirror the storage, as the host exposes them.
class PolyShape {
public:
    int numLines = 0;
    PolyLine* lines = nullptr;

    PolyShape() = default;
    PolyShape(const PolyShape& o) { *this = o; }
    PolyShape& operator=(const PolyShape& o);
    // A move hands over the lines themselves, so it cannot fail; the source is left empty.
    PolyShape(PolyShape&& o) noexcept { *this = std::move(o); }
    PolyShape& operator=(PolyShape&& o) noexcept;

    // No lines.
    void NewShape();
    void SetNumLines(int n, BOOL keep = TRUE);
    // Appends an empty line and returns it.
    PolyLine& NewLine();
    // Appends a copy of the line.
    void Append(const PolyLine& line);
    // Draws every line in the window's line colour, closed lines closed; with a damage rectangle
    // rp, a line that lies wholly outside it is not drawn.
    void Render(GraphicsWindow* gw, Material* ma, RECT* rp, int compFlags, int numMat);

private:
    void sync();
    std::vector<PolyLine> store;
};
