#pragma once
// A viewport as objects and pick modes see it: its graphics window, the hits its last hit test
// logged (the closest first), and snapping of window points onto its construction plane.
#include <vector>
#include "graphics_window.h"
#include "host_types.h"
#include "ipoint2.h"

class INode;
class ModContext;
class HitData;

class ViewExp {
public:
    virtual ~ViewExp() = default;

    virtual GraphicsWindow* getGW() { return nullptr; }
    // The part of the window that needs drawing again.
    RECT* GetDammageRect() { return &damage; }

    // The hit nearest to the viewer of the last hit test, or null when it found none.
    INode* GetClosestHit() const { return hits.empty() ? nullptr : hits.front(); }
    int HitCount() const { return static_cast<int>(hits.size()); }
    INode* GetHit(int i) const { return hits[i]; }
    void ClearHitList() { hits.clear(); distances.clear(); }
    // Keeps the hits ordered by distance; equal distances keep the order they came in.
    void LogHit(INode* nr, ModContext* mc, DWORD dist, ULONG info, HitData* hitdat = nullptr);

    // The point on the construction plane (z = 0 of the world) under the window point.
    virtual Point3 SnapPoint(IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0);
    // Where the snap marker would show for the window point; the stand-in keeps it for a look.
    virtual void SnapPreview(IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0);
    const IPoint2& GetSnapPreview() const { return preview; }

protected:
    // The nodes found, nearest to the viewer first.
    std::vector<INode*> hits;
    std::vector<DWORD> distances;
    IPoint2 preview{-1, -1};
    RECT damage{0, 0, 0, 0};
};
