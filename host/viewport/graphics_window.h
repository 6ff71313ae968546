#pragma once
// A viewport's drawing surface. Points are taken in the current transform (object to world),
// projected through the view, and either drawn or, while a hit region is set and the render limits
// hold GW_PICK, tested against that region. The stand-in's windows rasterise what the base projects.
// A hit keeps its distance in pixels from the region's point (0 inside a face) and the depth where
// it was found, so the host can rank hits on objects that only report whether they were hit.
#include "box3.h"
#include "hit_region.h"
#include "matrix3.h"
#include "windows.h"

// Render limits.
constexpr DWORD GW_WIREFRAME = 0x0002;
constexpr DWORD GW_FLAT = 0x0008;
constexpr DWORD GW_PICK = 0x1000;

// Components of a mesh or shape to draw.
constexpr int COMP_ALL = 0x00ff;

enum ColorType { LINE_COLOR, FILL_COLOR, TEXT_COLOR };

// One material as the viewports show it: its diffuse colour.
class Material {
public:
    Point3 Kd{0.5f, 0.5f, 0.5f};
};

// How the view projects: world to camera (camera looks down its -z), then an orthographic scale
// in pixels per unit or a perspective field of view, centred in a window of the given size.
struct ViewProjection {
    Matrix3 worldToCamera;
    bool perspective = false;
    float pixelsPerUnit = 1.0f;
    float fov = 0.785398f;
    int width = 0, height = 0;
};

class GraphicsWindow {
public:
    virtual ~GraphicsWindow() = default;

    void SetView(const ViewProjection& view) { projection = view; }
    const ViewProjection& GetView() const { return projection; }
    int getWinSizeX() const { return projection.width; }
    int getWinSizeY() const { return projection.height; }

    virtual void setTransform(const Matrix3& m) { objectToWorld = m; }
    const Matrix3& getTransform() const { return objectToWorld; }
    virtual void setColor(ColorType t, float r, float g, float b);
    void setColor(ColorType t, const Point3& c) { setColor(t, c.x, c.y, c.z); }
    Point3 getColor(ColorType t = LINE_COLOR) const { return t == FILL_COLOR ? fillColor : lineColor; }

    virtual void setRndLimits(DWORD l) { limits = l; }
    DWORD getRndLimits() const { return limits; }
    // A new region starts a new test: the closest hit found so far is forgotten.
    virtual void setHitRegion(HitRegion* rgn) {
        region = rgn ? *rgn : HitRegion();
        hitDistance = 0xFFFFFFFFu;
        hitDepth = 0.0f;
    }
    // Clears whether anything was hit, but keeps the closest hit's distance and depth: an object
    // clears the code before it returns, and the host still reads where its hit lay.
    virtual void clearHitCode() {
        hitCode = 0;
        leftWindow = false;
    }
    // A window box (not crossing) is hit only when everything tested since the clear lay inside it.
    virtual int checkHitCode() { return hitCode && !leftWindow; }
    DWORD getHitDistance() const { return hitDistance; }
    // The depth (smaller is nearer) of the closest hit; between hits at one distance, the nearer.
    float getHitDepth() const { return hitDepth; }
    // The material the window shades with when the caller gives none of its own.
    Material* getMaterial() { return &material; }

    // Many separate segments: each segment call takes two points.
    virtual void startSegments() {}
    virtual void segment(Point3* xyz, int vis);
    virtual void endSegments() {}
    // A line through ct points; closed joins the last to the first.
    virtual void polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es);
    virtual void marker(Point3* xyz, int type);
    // A filled triangle in the fill colour, with depth.
    virtual void triangle(Point3* xyz, Point3* rgb);

    // Object space to window pixels (x right, y down) and depth (smaller is nearer); false when
    // the point lies behind a perspective camera.
    bool Project(const Point3& p, Point3& screen) const;

protected:
    // Where the stand-in's windows put pixels; the base draws nothing.
    virtual void DrawLine(const Point3&, const Point3&) {}
    virtual void DrawTriangle(const Point3*) {}

    Material material;
    Point3 lineColor{1, 1, 1};
    Point3 fillColor{0.5f, 0.5f, 0.5f};

private:
    bool Picking() const { return (limits & GW_PICK) != 0; }
    void HitLine(const Point3& a, const Point3& b);
    void HitTriangle(const Point3* s);
    void Hit(DWORD distance, float depth);

    ViewProjection projection;
    Matrix3 objectToWorld;
    DWORD limits = GW_WIREFRAME;
    HitRegion region;
    int hitCode = 0;
    bool leftWindow = false;
    DWORD hitDistance = 0xFFFFFFFFu;
    float hitDepth = 0.0f;
};
